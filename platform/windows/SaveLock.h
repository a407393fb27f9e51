#pragma once
// The lock of a settings file on Windows, as platform/SaveLockProtocol.h states it: a
// byte-range lock (LockFileEx) on the lock file beside the file, which works for writers on
// several machines of a share too, where a named mutex would not.

#include "platform/SaveLockProtocol.h"
#include "platform/windows/Handle.h"

#include <string>

namespace dbs {

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock() { Release(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock of target as kind, waiting while other holders keep finishing their saves
    // of it: a writer (create) up to kWriterLockWait, a reader up to kReaderLockWait, counted
    // anew whenever the file changes meanwhile. A writer makes the lock file when there is
    // none (kFolderRefusesNewFiles when the folder does not let this user); a reader that finds
    // none, or may not open it, goes on without a lock (0), as does anyone on a file system
    // without byte-range locks. The lock file is kept open without sharing its removal, so that
    // no one removes it under a holder. Another lock of this object is let go first. 0,
    // EWOULDBLOCK when the holders kept it, or the error number.
    [[nodiscard]] int Take(const std::wstring& target, LockKind kind, bool create);
    void Release();
    // The lock file's handle, with the lock still held when it was: closing it lets go.
    [[nodiscard]] HANDLE Detach() {
        held_ = false;
        return file_.Release();
    }

private:
    Handle file_;
    bool held_ = false;
};

} // namespace dbs

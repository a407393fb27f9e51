#pragma once
// The lock of a settings file on Windows. It lives in a file of its own beside the file,
// ".<name>.dbsettings.lock", that is never renamed or removed: the settings file itself is
// replaced by a rename at every save, and a lock on it would go with the old file. A byte-range
// lock on a file that stays works for writers on several machines of a share too, where a named
// mutex would not.

#include "platform/windows/FileLock.h"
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
    // of it (see LockWithin): a writer up to kWriterLockWait, a reader up to kReaderLockWait. A
    // writer makes the lock file when there is none; a reader that finds none, or may not open
    // it, goes on without a lock (0). Another lock of this object is let go first. 0, or the
    // error number.
    [[nodiscard]] int Take(const std::wstring& target, LockKind kind, bool writer);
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

#pragma once
// The lock of a settings file on Linux, as platform/SaveLockProtocol.h states it: an
// open-file-description lock on the lock file beside the file.

#include "platform/SaveLockProtocol.h"
#include "platform/posix/Descriptor.h"

#include <string>

namespace dbs {

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock() { Release(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock of the file target (a native path) as kind, waiting while other holders
    // keep finishing their saves of it: a writer (create) up to kWriterLockWait, a reader up
    // to kReaderLockWait. A writer makes the lock file when there is none (kFolderRefusesNewFiles
    // when the folder does not let this user); a reader that finds none, or may not open it,
    // goes on without a lock (0), as does anyone on a file system without byte-range locks.
    // Another lock of this object is let go first. 0, EWOULDBLOCK when the holders kept it, or
    // the system's error code.
    [[nodiscard]] int Take(const std::string& target, LockKind kind, bool create);
    void Release();
    // Whether the lock file's name still names the file that this lock holds: false once it was
    // removed (and maybe made anew by another writer).
    [[nodiscard]] bool StillNamed() const;
    // The lock file's descriptor, with the lock still held when it was: closing it lets go.
    [[nodiscard]] int Detach() { return file_.Release(); }

private:
    Descriptor file_;
    std::string path_;
};

} // namespace dbs

#include "platform/posix/SaveLock.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/posix/FileTarget.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace dbs {

namespace {

std::string LockFilePath(const std::string& target) {
    return DirectoryOf(target) + "/" + LockFileName(FileNamePart(target));
}

// Opens the lock file of target at path, made when create and missing. A lock file made here
// gets the group and the read and write bits of target, so that whoever may write the file may
// take its lock. One that this user may only read still takes a shared lock.
int OpenLockFile(const std::string& path, const std::string& target, bool create,
                 Descriptor& file) {
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    file.Reset(::open(path.c_str(), kFlags));
    if (!file.valid() && errno == ENOENT && create) {
        file.Reset(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
        struct stat st {};
        if (file.valid() && ::stat(target.c_str(), &st) == 0) {
            (void)::fchown(file.get(), uid_t(-1), st.st_gid); // where this user may
            (void)::fchmod(file.get(), st.st_mode & 0666);
        } else if (!file.valid() && errno == EEXIST) { // made by another writer meanwhile
            file.Reset(::open(path.c_str(), kFlags));
        } else if (!file.valid() && (errno == EACCES || errno == EPERM)) {
            return kFolderRefusesNewFiles;
        }
    }
    if (!file.valid() && errno == EACCES) {
        // A lock file this user may only read; where it cannot be opened even so, the refusal
        // of the first open is the error.
        file.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!file.valid())
            return EACCES;
    }
    return file.valid() ? 0 : LastError();
}

// 0 when fd may take an exclusive lock (POSIX locks one only through a descriptor open for
// writing), EACCES when it may not, or the error of asking.
int WritableError(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return LastError();
    return (flags & O_ACCMODE) == O_RDONLY ? EACCES : 0;
}

LockAttempt TryLock(int fd, LockKind kind) {
    struct flock lock {};
    lock.l_type = kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(kLockOffset);
    lock.l_len = off_t(kLockLength);
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return LockAttempt::Busy;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL)
            return LockAttempt::Unsupported;
        return LockAttempt::Failed;
    }
    return LockAttempt::Taken;
}

bool SameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

int SaveLock::Take(const std::string& target, LockKind kind, bool create) {
    Release();
    path_ = LockFilePath(target);
    const std::string& path = path_;
    for (;;) {
        if (const int error = OpenLockFile(path, target, create, file_); error != 0)
            return create ? error : 0;
        // A lock file that this user may not write keeps this writer out.
        if (kind == LockKind::Exclusive)
            if (const int error = WritableError(file_.get()); error != 0)
                return error;
        int failure = 0;
        const LockAttempt result = WaitForLock(
            [&] {
                const LockAttempt attempt = TryLock(file_.get(), kind);
                failure = attempt == LockAttempt::Failed ? LastError() : 0;
                return attempt;
            },
            create ? kWriterLockWait : kReaderLockWait);
        if (result == LockAttempt::Busy)
            return EWOULDBLOCK;
        if (result == LockAttempt::Failed)
            return failure;
        // The lock file was removed, and maybe made anew, before the lock was had: a lock on
        // the removed one keeps no one out.
        if (result == LockAttempt::Taken && !SameFile(file_.get(), path)) {
            Release();
            continue;
        }
        return 0;
    }
}

bool SaveLock::StillNamed() const {
    return !file_.valid() || SameFile(file_.get(), path_);
}

void SaveLock::Release() {
    // Closing the last descriptor of the open file description lets its lock go.
    file_.Reset(-1);
}

} // namespace dbs

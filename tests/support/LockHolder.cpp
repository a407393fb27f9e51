/*
 * Takes one byte of the lock file without waiting, so a conflicting lock shows as held() false;
 * closing the descriptor releases it.
 */
#include "tests/support/LockHolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace dbs::test {

std::string LockFileOf(const std::string& path) {
    // "/a/b.ini" gives "/a/.b.ini.dbsettings.lock"; without a slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".dbsettings.lock";
}

LockHolder::LockHolder(const std::string& path, bool exclusive) {
    fd_ = ::open(LockFileOf(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(0x7FFFFFF0) << 32;
    lock.l_len = 1;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
}

LockHolder::~LockHolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace dbs::test

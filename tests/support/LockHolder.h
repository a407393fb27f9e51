#pragma once
// Another writer's hold on a settings file's lock: the byte of its lock file that every writer
// locks, with an open-file-description lock, as Wine's and Samba's locks meet it.

#include <string>

namespace dbs::test {

class LockHolder {
public:
    // Locks the lock file beside the file at path (made when missing), exclusive or shared.
    LockHolder(const std::string& path, bool exclusive);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// The lock file's name beside the file at path.
std::string LockFileOf(const std::string& path);

} // namespace dbs::test

#include "platform/AtomicFile.h"

#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbs {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;
// Room for the temporary file's prefix and suffix within a name of NAME_MAX bytes.
constexpr std::size_t kMaxTempBaseName = 200;

int LastError() {
    return errno != 0 ? errno : EIO;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports the result: a delayed write error shows only here.
    int Close() {
        if (fd_ < 0)
            return 0;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : LastError();
    }

private:
    int fd_;
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows links from path (a native name) to the entry that a write replaces; a missing
// entry is its own target.
int ResolveTarget(std::string path, std::string& target) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return LastError();
            target = path;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = path;
            return 0;
        }
        if (hops == kMaxLinks)
            return ELOOP;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0)
            return LastError();
        if (std::size_t(n) == sizeof link)
            return ENAMETOOLONG;
        const std::string to(link, std::size_t(n));
        path = to.front() == '/' ? to : DirectoryOf(path) + "/" + to;
    }
}

int SyncDirectory(const std::string& directory) {
    Descriptor dir(
        ::open(directory.empty() ? "/" : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return LastError();
    // Some file systems cannot sync a directory and say so with EINVAL; nothing is lost there.
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        return LastError();
    return 0;
}

// Checks that an existing target may be written and takes its mode and owner. exists is
// false for a file that the write creates.
int InspectTarget(const std::string& target, bool& exists, struct stat& st) {
    // Opening for writing asks the system itself (permissions, ACLs, read-only mounts) without
    // changing a byte; O_NONBLOCK keeps a FIFO from blocking.
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        exists = false;
        return errno == ENOENT ? 0 : LastError();
    }
    exists = true;
    if (::fstat(file.get(), &st) != 0)
        return LastError();
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    // A file that no one may write is read-only, as the Windows attribute makes it, also for
    // root.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return 0;
}

// Creates a temporary file beside target that no one else uses.
int CreateTemporary(const std::string& target, mode_t mode, Descriptor& out, std::string& temp) {
    static unsigned long counter = 0;
    const std::string prefix = DirectoryOf(target) + "/." +
                               NameOf(target).substr(0, kMaxTempBaseName) + ".tmp" +
                               std::to_string(::getpid()) + "-";
    for (int attempt = 0;; ++attempt) {
        temp = prefix + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            out.Reset(fd);
            return 0;
        }
        // A leftover of a killed writer with the same process number: take the next name.
        if (errno != EEXIST || attempt == 100)
            return LastError();
    }
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (n == 0)
            return EIO;
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

// Everything up to the rename, on the temporary file.
int FillTemporary(Descriptor& file, std::string_view bytes, bool exists, const struct stat& old) {
    if (exists) {
        struct stat now {};
        if (::fstat(file.get(), &now) != 0)
            return LastError();
        // The owner first: a change of owner clears the set-user-ID bits that fchmod then sets.
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            ::fchown(file.get(), old.st_uid, old.st_gid) != 0)
            return LastError();
        if (::fchmod(file.get(), old.st_mode & 07777) != 0)
            return LastError();
    }
    if (const int error = WriteAll(file.get(), bytes); error != 0)
        return error;
    if (::fsync(file.get()) != 0)
        return LastError();
    return file.Close();
}

} // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes, NewFileAccess access) {
    if (path.empty())
        return ENOENT;
    std::string target;
    if (const int error = ResolveTarget(ToUtf8(path), target); error != 0)
        return error;
    bool exists = false;
    struct stat old {};
    if (const int error = InspectTarget(target, exists, old); error != 0)
        return error;

    const mode_t mode = exists || access == NewFileAccess::OwnerOnly ? 0600 : 0666;
    Descriptor file;
    std::string temp;
    if (const int error = CreateTemporary(target, mode, file, temp); error != 0)
        return error;
    int error = FillTemporary(file, bytes, exists, old);
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = LastError();
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself is on disk only when the directory is.
    return SyncDirectory(DirectoryOf(target));
}

int SyncFile(const std::string& path) {
    std::string target;
    if (const int error = ResolveTarget(ToUtf8(path), target); error != 0)
        return error;
    Descriptor file(::open(target.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid())
        return LastError();
    if (::fsync(file.get()) != 0)
        return LastError();
    if (const int error = file.Close(); error != 0)
        return error;
    return SyncDirectory(DirectoryOf(target));
}

} // namespace dbs

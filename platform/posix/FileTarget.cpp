/*
 * Finds the entry that a path finally names, opens it if it is a regular file, and syncs
 * directories. ResolveTarget walks the links itself, one lstat and readlink per hop, so the final
 * name is known even when nothing exists there yet.
 */
#include "platform/posix/FileTarget.h"

#include "platform/InputFile.h"
#include "platform/Paths.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

namespace dbs {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

} // namespace

std::string DirectoryOf(const std::string& path) {
    const std::string directory = DirectoryPart(path, PathStyle::Posix);
    return directory.empty() ? std::string(".") : directory;
}

int ResolveTarget(std::string path, std::string& target, const std::string& root) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return LastError();
            // ENOENT also comes from a missing parent folder, so success does not promise that the
            // target can be created.
            target = path;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = path;
            return 0;
        }
        // Tested only once the entry has proved to be a link: 40 are followed, and a 41st gives
        // ELOOP.
        if (hops == kMaxLinks)
            return ELOOP;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0)
            return LastError();
        // readlink cuts a long target short without an error, so a full buffer may hold only part
        // of the name.
        if (std::size_t(n) == sizeof link)
            return ENAMETOOLONG;
        const std::string to(link, std::size_t(n));
        // With root /tmp/t, the link target /etc/b becomes /tmp/t/etc/b.
        path = to.front() == '/' ? root + to : SiblingPath(path, to, PathStyle::Posix);
    }
}

int OpenRegular(const std::string& path, int flags, Descriptor& file, struct stat& st) {
    const auto refused = [](const struct stat& entry) {
        if (S_ISDIR(entry.st_mode))
            return EISDIR;
        return S_ISREG(entry.st_mode) ? 0 : kNotRegularFile;
    };
    if (::stat(path.c_str(), &st) != 0)
        return LastError();
    if (const int error = refused(st); error != 0)
        return error;
    Descriptor opened(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened.valid())
        return LastError();
    // Asks the descriptor, not the name, so st and the second check describe the file really
    // opened.
    if (::fstat(opened.get(), &st) != 0)
        return LastError();
    if (const int error = refused(st); error != 0)
        return error;
    // The caller's file changes only here; on an earlier return it keeps what it held.
    file = std::move(opened);
    return 0;
}

int SyncDirectory(const std::string& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return LastError();
    // Some file systems cannot sync a directory and say so with EINVAL; nothing is lost there.
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        return LastError();
    return 0;
}

} // namespace dbs

/*
 * Answers questions about paths from what stat reports, makes paths absolute, and renames without
 * overwriting. Names pass through ToUtf8 on their way to the system. stat follows links, so a
 * dangling link counts as missing everywhere except in EntryExists, whose lstat looks at the link
 * itself.
 */
#include "platform/FileSystem.h"

#include "platform/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace dbs {

namespace {

bool StatOf(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(ToUtf8(path).c_str(), &st) == 0;
}

} // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    // Whatever is not a directory counts, so a FIFO or a device gives true as well.
    return StatOf(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return StatOf(path, st) && S_ISDIR(st.st_mode);
}

int DirectoryStatus(const std::string& path) {
    struct stat st {};
    if (path.empty())
        return ENOENT;
    if (::stat(ToUtf8(path).c_str(), &st) != 0)
        return errno != 0 ? errno : EIO;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(ToUtf8(path).c_str(), &st) == 0;
}

std::optional<std::int64_t> EntrySize(const std::string& path) {
    struct stat st {};
    if (!StatOf(path, st))
        return std::nullopt;
    return st.st_size;
}

std::optional<std::string> AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(ToUtf8(path), error);
    if (error)
        return std::nullopt;
    // Works on the text alone: /a/link/../b becomes /a/b even where link leads elsewhere.
    std::string text = absolute.lexically_normal().string();
    // Normalising keeps a final slash, so /a/b/../ arrives as /a/ and leaves as /a; the size check
    // spares the root.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return FromUtf8(text);
}

int RenameNoReplace(const std::string& from, const std::string& to) {
    // MoveFile refuses an existing target; renameat2 does so atomically.
    if (::renameat2(AT_FDCWD, ToUtf8(from).c_str(), AT_FDCWD, ToUtf8(to).c_str(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    // EEXIST means the target was there.
    return errno != 0 ? errno : EIO;
}

} // namespace dbs

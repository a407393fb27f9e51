/*
 * Answers questions about paths through one attribute query, AttributesOf, and also makes paths
 * absolute and renames without overwriting. The yes-or-no checks and EntrySize drop the reason for
 * a failure, so a path that cannot be queried looks the same as a missing one; DirectoryStatus and
 * RenameNoReplace return an error number instead.
 */
#include "platform/FileSystem.h"

#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

#include <cerrno>
#include <vector>
#include <windows.h>

namespace dbs {

namespace {

// The attributes of the entry at path (a link: of what it points to, as CreateFileW opens it).
bool AttributesOf(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
    return !path.empty() &&
           ::GetFileAttributesExW(ToWidePath(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

} // namespace

bool FileExists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return AttributesOf(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return AttributesOf(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int DirectoryStatus(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Checked apart from AttributesOf, which makes no system call for an empty path:
    // LastSystemError would then report some earlier call's error.
    if (path.empty())
        return ENOENT;
    if (!AttributesOf(path, data))
        return LastSystemError();
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

bool EntryExists(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return AttributesOf(path, data);
}

std::optional<std::int64_t> EntrySize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!AttributesOf(path, data))
        return std::nullopt;
    // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32.
    // High 1 and low 5 give 4294967301.
    return std::int64_t((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

std::optional<std::string> AbsolutePath(const std::string& path) {
    const std::wstring wide = ToWide(path);
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, buffer.data(), nullptr);
    // The first call counts the terminating null, the second does not: C:\a gives size 5, then
    // length 4. A length of size or more means that the path outgrew the buffer between the calls.
    if (length == 0 || length >= size)
        return std::nullopt;
    std::wstring absolute(buffer.data(), length);
    // C:\ keeps its separator; C:\folder\ loses it.
    while (absolute.size() > 3 && absolute.back() == L'\\')
        absolute.pop_back();
    return FromWide(absolute);
}

int RenameNoReplace(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused.
    if (::MoveFileExW(ToWidePath(from).c_str(), ToWidePath(to).c_str(), MOVEFILE_WRITE_THROUGH) !=
        0)
        return 0;
    return LastSystemError();
}

} // namespace dbs

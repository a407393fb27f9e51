/*
 * Reads and writes single values of INI files. Reading takes the whole file into memory and
 * searches the bytes there, so several values can be taken from one read. Writing goes through
 * UpdateFile, which gets a function that turns the current bytes into the new ones.
 */
#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/InputFile.h"
#include "platform/ProfileText.h"

#include <algorithm>
#include <cerrno>

namespace dbs {

namespace {

bool HoldsLineBreakOrZero(const std::string& text) {
    // The length 3 brings the zero byte into the set; without it the view would end before that
    // byte.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

} // namespace

int ReadProfileFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int error = ReadFileBytes(path, bytes);
    if (error == 0)
        return 0;
    bytes.clear();
    // GetPrivateProfileStringA gives the default for a file or folder that is not there.
    return error == ENOENT || error == ENOTDIR ? 0 : error;
}

std::string ProfileValue(const std::string& bytes, const std::string& section,
                         const std::string& key) {
    std::string value = FindProfileValue(bytes, section, key).value_or(std::string());
    // What a C buffer of kProfileBufferSize bytes holds as text.
    const std::size_t zero = value.find('\0');
    // Without a zero byte, zero is npos, the largest size, and drops out of the minimum: 3000
    // plain characters are cut to 2047.
    value.resize(std::min({value.size(), zero, kProfileBufferSize - 1}));
    return value;
}

std::string ProfileRead(const std::string& path, const std::string& section,
                        const std::string& key) {
    std::string bytes;
    if (ReadProfileFile(path, bytes) != 0)
        return {};
    return ProfileValue(bytes, section, key);
}

int ProfileWrite(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    return ProfileWriteEntries(path, section, {{key, value}});
}

int ProfileWriteEntries(const std::string& path, const std::string& section,
                        const std::vector<ProfileEntry>& entries) {
    if (HoldsLineBreakOrZero(section))
        return EINVAL;
    for (const auto& [key, value] : entries)
        if (HoldsLineBreakOrZero(key) || HoldsLineBreakOrZero(value))
            return EINVAL;
    // Each entry is applied to the outcome of the one before, and nothing is written until all are
    // in.
    const auto change = [&](const std::string& current) {
        std::string bytes = current;
        for (const auto& [key, value] : entries)
            bytes = WithProfileValue(bytes, section, key, value);
        return bytes;
    };
    return UpdateFile(path, change, NewFileAccess{});
}

int ProfileFlush(const std::string& path) {
    // Every write is on disk when it returns; this makes sure of it once more.
    return SyncFile(path);
}

} // namespace dbs

/*
 * Opens files and moves whole contents through Windows handles, reporting failures as error
 * numbers or, for the lookups, as a fallback or false. A caller opens a file with OpenRegular,
 * then passes the handle to the other functions. Reading and writing share the handle's file
 * position: ReadWhole goes back to the start first, while WriteAll goes on from where the position
 * is.
 */
#include "platform/windows/FileAccess.h"

#include "platform/InputFile.h"
#include "platform/windows/SystemError.h"

#include <algorithm>
#include <vector>

namespace dbs {

int OpenRegular(const std::wstring& path, DWORD access, Handle& file) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW refuses a directory as "access denied", so
    // it is recognised here to get an error of its own.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    file.Reset(::CreateFileW(path.c_str(), access,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return LastSystemError();
    // FILE_TYPE_UNKNOWN is also how the call itself fails: then its error, not "a device".
    ::SetLastError(NO_ERROR);
    const DWORD type = ::GetFileType(file.get());
    if (type == FILE_TYPE_DISK)
        return 0;
    const int error = type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR ? LastSystemError()
                                                                                : kNotRegularFile;
    // The handle is closed on this path, so a caller never gets an open device or pipe along with
    // the error.
    file.Reset();
    return error;
}

std::wstring FinalPath(HANDLE file, const std::wstring& fallback) {
    std::vector<wchar_t> buffer(MAX_PATH);
    // The first round may only learn the length needed; the second uses the enlarged buffer. A
    // path that has grown again in between ends in the fallback.
    for (int round = 0; round < 2; ++round) {
        const DWORD length = ::GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()),
                                                         FILE_NAME_NORMALIZED);
        if (length == 0)
            return fallback;
        // On success the length leaves out the closing zero, so it is below the buffer's size; for
        // a buffer too small it is the size needed.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
    return fallback;
}

bool FileIndexOf(HANDLE file, std::uint64_t& index) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file, &info) == 0)
        return false;
    // The two 32-bit halves make one number: high 1 and low 2 give 0x100000002.
    index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

int ReadWhole(HANDLE file, std::string& bytes) {
    bytes.clear();
    LARGE_INTEGER size{};
    LARGE_INTEGER start{};
    if (::GetFileSizeEx(file, &size) == 0 ||
        ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) == 0)
        return LastSystemError();
    // The size is only a hint for the allocation. The loop reads until ReadFile delivers nothing,
    // so a file that grows or shrinks meanwhile is still read to its end.
    bytes.reserve(std::size_t(std::max<LONGLONG>(size.QuadPart, 0)));
    char chunk[65536];
    for (;;) {
        DWORD count = 0;
        if (::ReadFile(file, chunk, sizeof chunk, &count, nullptr) == 0)
            return LastSystemError();
        if (count == 0)
            return 0;
        bytes.append(chunk, count);
    }
}

int WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so longer contents go in parts of at most 1 GiB.
        const DWORD part = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (::WriteFile(file, bytes.data(), part, &written, nullptr) == 0)
            return LastSystemError();
        // Only what was really written is dropped, so a short write goes on with the rest.
        bytes.remove_prefix(written);
    }
    return 0;
}

} // namespace dbs

/*
 * Converts text between Windows-1250, UTF-16 and UTF-8 for calls to the W functions, and lengthens
 * long paths to their extended form.
 */
#include "platform/windows/WideText.h"

#include "platform/Text.h"

#include <windows.h>

namespace dbs {

std::wstring ToWide(std::string_view cp1250) {
    const std::u16string utf16 = ToUtf16(cp1250);
    return std::wstring(utf16.begin(), utf16.end());
}

std::wstring ToWidePath(std::string_view cp1250) {
    std::wstring path = ToWide(cp1250);
    // The leftovers and the lock file beside a file have names of up to some 50 characters more.
    constexpr std::size_t kRoomBeside = 64;
    // With MAX_PATH at 260, 195 characters still pass and 196 do not. A path already extended must
    // not get the prefix twice.
    if (path.size() + kRoomBeside < MAX_PATH || path.starts_with(L"\\\\?\\"))
        return path;
    // This size counts the terminating zero, the length of the second call does not; a length that
    // reaches size means the buffer was too small.
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    // \\server\share loses its two leading backslashes and becomes \\?\UNC\server\share.
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::optional<std::string> FromWide(std::wstring_view wide) {
    return FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::string WideToUtf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(size > 0 ? size : 0), '\0');
    (void)::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size,
                                nullptr, nullptr);
    return utf8;
}

} // namespace dbs

#include "platform/windows/WideText.h"

#include "platform/Text.h"

#include <windows.h>

namespace dbs {

std::wstring ToWide(std::string_view cp1250) {
    const std::u16string utf16 = ToUtf16(cp1250);
    return std::wstring(utf16.begin(), utf16.end());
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

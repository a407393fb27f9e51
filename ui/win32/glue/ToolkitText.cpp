/*
 * Converts between Windows-1250 bytes and the UTF-16 of window texts, by way of char16_t strings.
 */
#include "ui/win32/glue/ToolkitText.h"

#include "platform/Text.h"

namespace dbs {

std::wstring ToWindowText(std::string_view cp1250) {
    const std::u16string utf16 = ToUtf16(cp1250);
    // Copied unit by unit: wchar_t has 16 bits on Windows, so surrogate pairs pass unchanged.
    return {utf16.begin(), utf16.end()};
}

std::optional<std::string> WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // Room for the terminating null, which the resize drops again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return FromUtf16(std::u16string(text.begin(), text.end()));
}

void SetWindowTextTo(HWND window, std::string_view cp1250) {
    SetWindowTextW(window, ToWindowText(cp1250).c_str());
}

} // namespace dbs

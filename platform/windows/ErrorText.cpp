/*
 * Turns an error number into text for a message: the Windows code, then the system's own words
 * where they can be had, as in "5: Access is denied".
 */
#include "platform/ErrorText.h"

#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

#include <windows.h>

namespace dbs {

std::string SystemErrorText(int error) {
    const unsigned long code = WindowsCodeOf(error);
    std::string text = std::to_string(code);
    wchar_t* message = nullptr;
    // The system allocates the buffer, hence the LocalFree below. Inserts are ignored because no
    // arguments are passed for placeholders such as %1.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length != 0 && message != nullptr) {
        std::wstring_view words(message, length);
        // System messages end with a full stop and a line break, which would spoil a longer
        // message built around this text.
        while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' ||
                                  words.back() == L' ' || words.back() == L'.'))
            words.remove_suffix(1);
        // A message in a language that Windows-1250 cannot hold leaves the code alone.
        if (const auto converted = FromWide(words); converted && !converted->empty())
            text += ": " + *converted;
    }
    ::LocalFree(message);
    return text;
}

std::string ErrorNumberText(int error) {
    return SystemErrorText(error);
}

} // namespace dbs

#include "platform/Text.h"

#include <windows.h>

namespace dbs {

// CharUpperBuffA under code page 1250 whatever the system's ANSI code page is: the byte to
// UTF-16 by the code page, CharUpperBuffW, and back only when the code page holds the result.
char UpperCp1250(char byte) {
    const std::u16string wide = ToUtf16(std::string_view(&byte, 1));
    wchar_t unit = wchar_t(wide.front());
    (void)::CharUpperBuffW(&unit, 1);
    const int upper = detail::CodePointToCp1250(char32_t(unit));
    return upper < 0 ? byte : static_cast<char>(upper);
}

} // namespace dbs

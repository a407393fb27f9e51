#include "platform/Text.h"

#include <cwctype>
#include <locale.h>

namespace dbs {

namespace {

// The C.UTF-8 locale knows every character's case whatever the user's locale says.
locale_t UnicodeCase() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

} // namespace

char UpperCp1250(char byte) {
    const char32_t cp = detail::Cp1250ToCodePoint(static_cast<unsigned char>(byte));
    const locale_t locale = UnicodeCase();
    if (locale == locale_t(nullptr)) // a C library without it: ASCII at least
        return cp < 0x80 ? static_cast<char>(std::towupper(wint_t(cp))) : byte;
    const int upper = detail::CodePointToCp1250(char32_t(::towupper_l(wint_t(cp), locale)));
    return upper < 0 ? byte : static_cast<char>(upper);
}

} // namespace dbs

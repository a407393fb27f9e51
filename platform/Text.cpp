#include "platform/Text.h"

namespace dbs {

namespace {

// Every character of the code page lies in the Basic Multilingual Plane.
char16_t Utf16Unit(char byte) {
    return char16_t(detail::Cp1250ToCodePoint(static_cast<unsigned char>(byte)));
}

// The next code point of utf8 from position at, which moves past it; nullopt for a malformed,
// cut, overlong or surrogate sequence and for one beyond U+10FFFF.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i, ++at) {
        if (at == utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[at]) & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

} // namespace

bool IsCp1250Character(char32_t codePoint) {
    return detail::CodePointToCp1250(codePoint) >= 0;
}

std::string ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size());
    for (const char byte : cp1250) {
        const char16_t cp = Utf16Unit(byte);
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> cp = NextCodePoint(utf8, at);
        const int byte = cp ? detail::CodePointToCp1250(*cp) : -1;
        if (byte < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::u16string ToUtf16(std::string_view cp1250) {
    std::u16string out;
    out.reserve(cp1250.size());
    for (const char byte : cp1250)
        out.push_back(Utf16Unit(byte));
    return out;
}

std::optional<std::string> FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (const char16_t unit : utf16) {
        // A surrogate, half of a character beyond the plane of the code page, has no byte.
        const int byte = detail::CodePointToCp1250(unit);
        if (byte < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

} // namespace dbs

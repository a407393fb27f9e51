#pragma once
// Czech literals are written readably in the source (UTF-8) and become Windows-1250 bytes
// at compile time: "Nastavení databáze"_cp. A character that Windows-1250 cannot hold is a
// compile error, so no such character ever gets into a text of the suite.

#include <cstddef>
#include <string>
#include <string_view>

namespace dbs {

namespace detail {

// Unicode code points of the bytes 0x80..0xFF of Windows-1250. The five bytes that the code
// page leaves undefined map to the C1 control of the same value, as Windows does, so that
// every byte survives a round trip.
inline constexpr char16_t kCp1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char32_t Cp1250ToCodePoint(unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : char32_t(kCp1250High[byte - 0x80]);
}

// The Windows-1250 byte of a code point, or -1 when the code page cannot hold it.
constexpr int CodePointToCp1250(char32_t cp) {
    if (cp < 0x80)
        return int(cp);
    for (int i = 0; i < 128; ++i) {
        if (kCp1250High[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

template <std::size_t N> struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = s[i];
    }
};

template <std::size_t N> struct Cp1250Storage {
    char bytes[N]{};
    std::size_t size = 0;
};

void CharacterNotInCp1250(); // not constexpr: calling it makes the literal ill-formed

template <std::size_t N> consteval Cp1250Storage<N> EncodeLiteral(const Utf8Literal<N>& in) {
    Cp1250Storage<N> out;
    std::size_t i = 0;
    const std::size_t end = N - 1; // the terminating zero of the literal
    while (i < end) {
        const auto lead = static_cast<unsigned char>(in.bytes[i]);
        char32_t cp = 0;
        int extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else {
            cp = lead & 0x07;
            extra = 3;
        }
        ++i;
        if (i + std::size_t(extra) > end)
            CharacterNotInCp1250(); // a cut UTF-8 sequence
        for (int k = 0; k < extra; ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(in.bytes[i]) & 0x3F);
        const int byte = CodePointToCp1250(cp);
        if (byte < 0)
            CharacterNotInCp1250();
        out.bytes[out.size++] = static_cast<char>(byte);
    }
    return out;
}

template <Utf8Literal S> inline constexpr auto kEncoded = EncodeLiteral(S);

} // namespace detail

// A Windows-1250 literal: a view of static bytes that turns into std::string where one is
// wanted and joins with texts by +.
class Cp1250Literal {
public:
    constexpr explicit Cp1250Literal(std::string_view bytes) : bytes_(bytes) {}
    constexpr std::string_view view() const { return bytes_; }
    std::string str() const { return std::string(bytes_); }
    operator std::string() const { return str(); }
    constexpr operator std::string_view() const { return bytes_; }

    friend std::string operator+(Cp1250Literal a, std::string_view b) {
        std::string r(a.bytes_);
        r.append(b);
        return r;
    }
    friend std::string operator+(std::string_view a, Cp1250Literal b) {
        std::string r(a);
        r.append(b.bytes_);
        return r;
    }
    friend std::string operator+(Cp1250Literal a, Cp1250Literal b) {
        return std::string(a.bytes_) + std::string(b.bytes_);
    }
    friend constexpr bool operator==(Cp1250Literal a, std::string_view b) { return a.bytes_ == b; }

private:
    std::string_view bytes_;
};

template <detail::Utf8Literal S> constexpr Cp1250Literal operator""_cp() {
    return Cp1250Literal(std::string_view(detail::kEncoded<S>.bytes, detail::kEncoded<S>.size));
}

} // namespace dbs

// TODO(INI module): ReadOptionFileValue is to read through the suite's INI module
// (platform/ProfileFile.h) and OptionValueToInt is to be TextToInt of app/Config.h; both stand
// here on their own only until those modules are in, and then shrink to one call each.

#include "sql/OptionFile.h"

#include "platform/Text.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace dbs {

namespace {

// Counts the terminating zero of a C buffer, so a value keeps at most 2047 bytes; a longer one is
// cut, not refused.
constexpr std::size_t kValueBuffer = 2048;

// Gives a view into the caller's text, valid only while that text stays unchanged. A carriage
// return is dropped at the end only, where a binary read leaves it on CRLF lines.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperCp1250(x) == UpperCp1250(y); });
}

} // namespace

// The first match wins, so a later duplicate of the key has no effect. A file that cannot be
// opened, a missing section and a missing key all give the same empty text as an empty value.
std::string ReadOptionFileValue(const std::string& path, const std::string& section,
                                const std::string& key) {
    std::ifstream in(ToUtf8(path), std::ios::binary);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string_view text = TrimBlanks(line);
        if (text.empty() || text.front() == ';')
            continue;
        if (text.front() == '[') {
            // A header without its closing bracket matches no section, so the keys under it are
            // skipped until the next header.
            const std::size_t close = text.find(']');
            inSection = close != std::string_view::npos &&
                        SameName(TrimBlanks(text.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t eq = text.find('=');
        if (!inSection || eq == std::string_view::npos ||
            !SameName(TrimBlanks(text.substr(0, eq)), key))
            continue;
        std::string_view value = TrimBlanks(text.substr(eq + 1));
        // Only one matching pair of quotes goes, and blanks inside it stay. The length check keeps
        // a lone quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, kValueBuffer - 1));
    }
    return {};
}

// Reads "$1F", "x1F" and "0x1F" as 31. A sign goes with decimal digits only: "-0x10" gives the
// default, as does a trailing blank.
std::int32_t OptionValueToInt(const std::string& text, std::int32_t defaultValue) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    if (t.empty())
        return defaultValue;
    int base = 10;
    bool negative = false;
    if (t.front() == '$' || t.front() == 'x' || t.front() == 'X') {
        t.remove_prefix(1);
        base = 16;
    } else if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        t.remove_prefix(2);
        base = 16;
    } else if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return defaultValue;
    std::int64_t value = 0;
    for (const char c : t) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return defaultValue;
        value = value * base + digit;
        // Checked after each digit, so value stays far below the 64-bit limit however long the
        // text is.
        if (value > 0xFFFFFFFFLL)
            return defaultValue;
    }
    // Hex digits are a 32-bit pattern: "0xFFFFFFFF" becomes -1, while decimal 4294967295 fails the
    // range check below.
    if (base == 16)
        return std::int32_t(std::uint32_t(value));
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return defaultValue;
    return std::int32_t(value);
}

} // namespace dbs

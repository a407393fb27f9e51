// Fuzzes the INI reader and writer on arbitrary texts, names and values.
#include "platform/ProfileText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

using namespace dbs;

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// What the INI module writes at all.
bool Writable(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Names that read back as written: a "]" ends a section name, an "=" a key name, and a key
// line that begins with "[" or ";" is a header or a comment.
bool Readable(std::string_view section, std::string_view key) {
    const std::string_view k = WithoutProfileBlanks(key);
    return section.find(']') == std::string_view::npos && k.find('=') == std::string_view::npos &&
           !k.starts_with('[') && !k.starts_with(';');
}

std::string AsRead(std::string_view value) {
    value = WithoutProfileBlanks(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(32);
    const std::string key = input.ConsumeRandomLengthString(32);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string otherSection = input.ConsumeRandomLengthString(32);
    const std::string otherKey = input.ConsumeRandomLengthString(32);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const auto before = FindProfileValue(text, otherSection, otherKey);
    (void)FindProfileValue(text, section, key);
    if (!Writable(section) || !Writable(key) || !Writable(value))
        return 0;

    const std::string written = WithProfileValue(text, section, key, value);
    // Every line but the key's own stays: what the write took away lies within one line.
    std::size_t prefix = 0;
    while (prefix < text.size() && prefix < written.size() && text[prefix] == written[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < written.size() - prefix &&
           text[text.size() - 1 - suffix] == written[written.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed =
        std::string_view(text).substr(prefix, text.size() - prefix - suffix);
    Check(removed.find('\n') == std::string_view::npos, "other lines kept");

    if (!Readable(section, key))
        return 0;
    // Writing the same again changes nothing.
    Check(WithProfileValue(written, section, key, value) == written, "idempotent");
    Check(FindProfileValue(written, section, key) == AsRead(value), "reads back");
    if (!SameProfileName(section, otherSection) || !SameProfileName(key, otherKey))
        Check(FindProfileValue(written, otherSection, otherKey) == before, "other keys kept");
    return 0;
}

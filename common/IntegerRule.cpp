#include "common/IntegerRule.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace dbs {

namespace {

// The whole of text as a number of type T in base; nullopt when anything is left over.
template <typename T> std::optional<T> WholeNumber(std::string_view text, int base) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<int> HexadecimalValue(std::string_view text) {
    std::string_view digits;
    if (text.starts_with("0x") || text.starts_with("0X"))
        digits = text.substr(2);
    else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        digits = text.substr(1);
    else
        return std::nullopt;
    // from_chars takes no sign for an unsigned type, so "$-1" fails as it should.
    const auto bits = WholeNumber<std::uint32_t>(digits, 16);
    if (!bits)
        return std::nullopt;
    return static_cast<int>(*bits); // 80000000 and above are negative
}

std::optional<int> DecimalValue(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with('+') || digits.starts_with('-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    // from_chars reads "-" itself but not "+".
    return WholeNumber<std::int32_t>(text.starts_with('+') ? digits : text, 10);
}

} // namespace

int TextToInt(std::string_view text, int fallback) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    if (const auto value = HexadecimalValue(text))
        return *value;
    return DecimalValue(text).value_or(fallback);
}

} // namespace dbs

#pragma once
// Cutting blanks off both ends of a text. Each format says which characters are its blanks, so
// the set is an argument rather than a fixed rule.

#include <string_view>

namespace dbs {

// text without the characters of blanks at its start and its end.
constexpr std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace dbs

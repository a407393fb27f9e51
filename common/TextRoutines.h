#pragma once
// Text routines that the database layer and the settings program share. Texts are
// Windows-1250 bytes.

#include <cstdint>
#include <string>

namespace dbs {

// The value in decimal, "-" before a negative one.
[[nodiscard]] std::string IntToText(std::int64_t value);
// The text with every space (and nothing else) removed.
[[nodiscard]] std::string RemoveSpaces(const std::string& text);
// The text in upper case by the Windows-1250 rules, Czech letters included; same length.
[[nodiscard]] std::string UpperText(const std::string& text);
// Whether a and b are equal once spaces are removed and letter case ignored.
[[nodiscard]] bool SameTextIgnoringSpaces(const std::string& a, const std::string& b);

} // namespace dbs

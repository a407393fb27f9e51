#pragma once
// The integer rule by which the suite reads numbers from INI files and number fields.

#include <string_view>

namespace dbs {

// The suite's integer rule: leading spaces skipped; decimal with an optional sign within 32
// bits, or hexadecimal after "$", "x", "X", "0x" or "0X" with at most 32 significant bits taken
// as signed; nothing else before or after. fallback when the text is none of these.
[[nodiscard]] int TextToInt(std::string_view text, int fallback);

} // namespace dbs

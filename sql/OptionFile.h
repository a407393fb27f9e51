#pragma once
// Reading the server's option file (my.cnf) the way the suite reads its INI files.

#include <cstdint>
#include <string>

namespace dbs {

// The value of key in section of the INI file at path, as GetPrivateProfileStringA gives it
// with a 2048-byte buffer and the empty text as default.
[[nodiscard]] std::string ReadOptionFileValue(const std::string& path, const std::string& section,
                                              const std::string& key);

// The suite's integer rule for INI values: defaultValue when text is no whole number.
[[nodiscard]] std::int32_t OptionValueToInt(const std::string& text, std::int32_t defaultValue);

} // namespace dbs

#pragma once
// The suite's settings files as bytes, for tests that write them or check them.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace dbs::test {

// Windows-1250 lines with CRLF line ends, as the suite keeps its INI files.
std::string SuiteFile(std::initializer_list<std::string> lines);

// A password file for password scrambled with key.
std::string PasswordFileBytes(std::int32_t key, const std::string& password);

} // namespace dbs::test

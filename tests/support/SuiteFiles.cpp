/*
 * Builds the suite's settings files in memory, either as CRLF-ended text or as a row of
 * little-endian 32-bit words.
 */
#include "tests/support/SuiteFiles.h"

namespace dbs::test {

namespace {

std::string Le32(std::uint32_t v) {
    std::string out(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

std::string SuiteFile(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::string PasswordFileBytes(std::int32_t key, const std::string& password) {
    // Key 5 with "AB" gives 5, 7, 70 (65+5) and 76 (66+2*5); unsigned sums wrap, so negative keys
    // work.
    const std::uint32_t k = std::uint32_t(key);
    std::string out = Le32(k) + Le32(k + std::uint32_t(password.size()));
    for (std::size_t i = 1; i <= password.size(); ++i)
        out +=
            Le32(std::uint32_t(static_cast<unsigned char>(password[i - 1])) + std::uint32_t(i) * k);
    return out;
}

} // namespace dbs::test

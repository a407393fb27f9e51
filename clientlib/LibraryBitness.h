#pragma once
// The bitness of a Windows program or library, from the machine field of its PE header. A
// process loads only libraries of its own bitness, and the loader's refusal of another says no
// more than that the library is missing.

#include <cstdint>
#include <string>
#include <string_view>

namespace dbs {

enum class Bitness : std::uint8_t {
    Unknown = 0, // no PE file, or one for another machine than x86 or x64
    Bits32 = 32,
    Bits64 = 64,
};

// From the first bytes of the file, up to and with the machine field.
[[nodiscard]] Bitness BitnessOfImage(std::string_view image);
// From the file at path; Unknown when it cannot be read.
[[nodiscard]] Bitness BitnessOfFile(const std::string& path);

} // namespace dbs

#include "clientlib/LibraryBitness.h"

#include "platform/InputFile.h"

namespace dbs {

namespace {

// The DOS header's field that gives where the PE header begins.
constexpr std::size_t kPeHeaderOffsetField = 0x3C;
// Linkers put the PE header right after the DOS stub; one further into the file than this is
// not looked for.
constexpr std::size_t kHeaderBytes = 4096;
constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

Bitness BitnessOfImage(std::string_view image) {
    if (image.size() < kPeHeaderOffsetField + 4 || image.substr(0, 2) != "MZ")
        return Bitness::Unknown;
    const std::uint32_t header = LittleEndian(image, kPeHeaderOffsetField, 4);
    // The signature "PE\0\0", then the machine field of the file header.
    if (header > image.size() - 6 || image.substr(header, 4) != std::string_view("PE\0\0", 4))
        return Bitness::Unknown;
    switch (LittleEndian(image, header + 4, 2)) {
    case kMachineI386:
        return Bitness::Bits32;
    case kMachineAmd64:
        return Bitness::Bits64;
    default:
        return Bitness::Unknown;
    }
}

Bitness BitnessOfFile(const std::string& path) {
    InputFile file;
    if (file.Open(path) != 0)
        return Bitness::Unknown;
    std::string bytes(kHeaderBytes, '\0');
    std::size_t count = 0;
    const int error = file.Read(bytes.data(), bytes.size(), count);
    (void)file.Close();
    if (error != 0)
        return Bitness::Unknown;
    bytes.resize(count);
    return BitnessOfImage(bytes);
}

} // namespace dbs

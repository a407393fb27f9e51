// The bitness of a Windows library from its PE header: the client libraries that the build
// makes for this tree's Windows and for the other bitness, and headers cut short or of another
// kind.

#include "clientlib/LibraryBitness.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <string>

using namespace dbs;

namespace {

// A DOS header whose PE header begins at 0x40, with the given signature and machine.
std::string Image(std::string_view signature, std::uint16_t machine) {
    std::string image(0x40, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[0x3C] = 0x40;
    image += signature;
    image += static_cast<char>(machine & 0xFF);
    image += static_cast<char>(machine >> 8);
    return image;
}

TEST(LibraryBitness, OfTheClientLibrariesThatTheBuildMakes) {
    const bool wide = sizeof(void*) == 8;
    EXPECT_EQ(BitnessOfFile(NormalizePath(DBS_OWN_CLIENT_DLL)),
              wide ? Bitness::Bits64 : Bitness::Bits32);
    EXPECT_EQ(BitnessOfFile(NormalizePath(DBS_OTHER_BITNESS_CLIENT_DLL)),
              wide ? Bitness::Bits32 : Bitness::Bits64);
    EXPECT_EQ(BitnessOfFile("C:\\nowhere\\libmySQL.dll"), Bitness::Unknown);
}

TEST(LibraryBitness, OfHeaders) {
    const std::string pe("PE\0\0", 4);
    const struct {
        std::string image;
        Bitness bitness;
    } cases[] = {
        {Image(pe, 0x014C), Bitness::Bits32},
        {Image(pe, 0x8664), Bitness::Bits64},
        {Image(pe, 0xAA64), Bitness::Unknown}, // ARM64
        {Image(std::string("NE\0\0", 4), 0x014C), Bitness::Unknown},
        {Image(pe, 0x8664).substr(0, 0x45), Bitness::Unknown}, // the machine cut off
        {Image(pe, 0x8664).substr(0, 0x30), Bitness::Unknown}, // no header offset
        {"ZM" + Image(pe, 0x8664).substr(2), Bitness::Unknown},
        {std::string(), Bitness::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BitnessOfImage(c.image), c.bitness) << testing::PrintToString(c.image);
    // A header offset beyond the bytes, and one that would wrap around.
    std::string far = Image(pe, 0x8664);
    far[0x3F] = '\x7F';
    EXPECT_EQ(BitnessOfImage(far), Bitness::Unknown);
    far[0x3C] = far[0x3D] = far[0x3E] = far[0x3F] = '\xFF';
    EXPECT_EQ(BitnessOfImage(far), Bitness::Unknown);
}

} // namespace

/*
 * Checks the conversion of integers to text, the comparison that ignores spaces and case, and that
 * the text and path routines cope with arbitrary bytes.
 */
#include "common/TextRoutines.h"

#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace dbs;

namespace {
constexpr auto kWin = PathStyle::Windows;
}

TEST(IntToText, Decimal) {
    EXPECT_EQ(IntToText(-1), "-1");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(101), "101");
    // The lowest value has no positive counterpart in 64 bits, so a conversion that negates first
    // would overflow.
    EXPECT_EQ(IntToText(INT64_MIN), "-9223372036854775808");
}

TEST(SameTextIgnoringSpaces, OnlySpacesGoAndCaseIsIgnored) {
    struct Case {
        std::string a;
        std::string b;
        bool expected;
    };
    // Accented letters match their own capitals but not the plain letter: ř equals Ř, not R. A tab
    // counts as a character.
    const Case cases[] = {
        {"   ", "", true},
        {"", "", true},
        {"a b", "AB", true},
        {"a\tb", "ab", false},
        {"\xA0", "", false}, // the non-breaking space is no space
        {"žluťoučký kůň"_cp, "ŽLUŤOUČKÝ KŮŇ"_cp, true},
        {"ř"_cp, "Ř"_cp, true},
        {"ř"_cp, "R", false},
        {"abc", "abd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameTextIgnoringSpaces(c.a, c.b), c.expected) << c.a << " | " << c.b;
    EXPECT_EQ(RemoveSpaces(" a \t b "), "a\tb");
    EXPECT_EQ(UpperText("čtyři µ"_cp), "ČTYŘI µ"_cp);
}

TEST(TextRoutines, AnyBytesAreTakenWithoutCrashing) {
    std::string all;
    // The counter is an int because an 8-bit one would never reach 256.
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    for (const auto& text : {all, std::string(100000, '\\'), std::string(3, '\0'), std::string()}) {
        for (auto style : {kWin, PathStyle::Posix}) {
            (void)FileBaseName(text, style);
            (void)FileDirectory(text, style);
        }
        // Upper case replaces byte for byte, so the length stays the same, zero bytes included.
        EXPECT_EQ(UpperText(text).size(), text.size());
        EXPECT_TRUE(SameTextIgnoringSpaces(text, text));
    }
}

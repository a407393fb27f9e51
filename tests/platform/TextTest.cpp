#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(Cp1250Literal, TurnsCzechSourceTextIntoCodePageBytes) {
    // "Databáze" is the 8 bytes that the suite stores as the default section name.
    EXPECT_EQ(std::string("Databáze"_cp), std::string("\x44\x61\x74\x61\x62\xE1\x7A\x65", 8));
    const std::string key = "Jméno počítače v hlavičce"_cp;
    EXPECT_EQ(key, std::string("\x4A\x6D\xE9\x6E\x6F\x20\x70\x6F\xE8\xED\x74\x61\xE8\x65\x20\x76"
                               "\x20\x68\x6C\x61\x76\x69\xE8\x63\x65",
                               25));
    EXPECT_EQ(std::string("€ŠŤŽšťžĽľŕŘřŮů"_cp),
              "\x80\x8A\x8D\x8E\x9A\x9D\x9E\xBC\xBE\xE0\xD8\xF8\xD9\xF9");
    EXPECT_EQ("DB="_cp + std::string("x") + " (nelze zavřít)"_cp, "DB=x (nelze zav\xF8\xEDt)");
}

TEST(Cp1250Text, EveryByteSurvivesTheWayThroughUnicode) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    EXPECT_EQ(FromUtf16(ToUtf16(all)), all);
    EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

TEST(Cp1250Text, RefusesWhatTheCodePageCannotHold) {
    EXPECT_EQ(FromUtf16(u"Nastavení"), std::optional<std::string>("Nastaven\xED"));
    EXPECT_EQ(FromUtf16(u"日本"), std::nullopt);
    EXPECT_EQ(FromUtf16(u"ÿ"), std::nullopt);          // y with diaeresis: not in 1250
    EXPECT_EQ(FromUtf16(u"\U0001F600"), std::nullopt); // a surrogate pair
    EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xD800))), std::nullopt); // a lone surrogate
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), std::nullopt);                       // an encoded surrogate
    EXPECT_EQ(FromUtf8("\xC1\x81"), std::nullopt);                           // an overlong "A"
    EXPECT_EQ(FromUtf8("\xC3\x28"), std::nullopt);                           // malformed UTF-8
    EXPECT_EQ(FromUtf8("/tmp/\xC5"
                       "lu"),
              std::nullopt); // a cut sequence
    EXPECT_EQ(FromUtf8("/tmp/žluť"), std::optional<std::string>("/tmp/\x9Elu\x9D"));
    EXPECT_FALSE(IsCp1250Character(U'ÿ'));
    EXPECT_TRUE(IsCp1250Character(U'ř'));
}

TEST(Cp1250Text, UpperCaseCoversEveryLetterOfTheCodePage) {
    const std::string lower = "abcxyzáäčďéěíĺľňóôöőŕřšśťúůüűýźžżąęłńşţăđ"_cp;
    const std::string upper = "ABCXYZÁÄČĎÉĚÍĹĽŇÓÔÖŐŔŘŠŚŤÚŮÜŰÝŹŽŻĄĘŁŃŞŢĂĐ"_cp;
    ASSERT_EQ(lower.size(), upper.size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        EXPECT_EQ(UpperCp1250(lower[i]), upper[i]) << "byte " << i;
        EXPECT_EQ(UpperCp1250(upper[i]), upper[i]) << "byte " << i;
    }
    // No upper case in the code page: the byte stays (ß, µ whose capital is Greek, signs).
    for (char c : std::string("ß µ 1;€§\u00A0"_cp))
        EXPECT_EQ(UpperCp1250(c), c);
}

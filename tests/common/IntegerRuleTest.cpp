/*
 * Runs a table of texts through TextToInt: leading spaces are allowed, a sign only before decimal
 * digits, and hexadecimal digits after $, x or 0x. Everything else gives the default.
 */
#include "common/IntegerRule.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(TextToInt, FollowsTheIntegerRule) {
    // No valid case in the table may expect -7, or a failure would look like a success.
    constexpr int d = -7; // the default, to tell failures apart
    struct Case {
        const char* text;
        int expected;
    };
    // Hexadecimal values may fill all 32 bits, so $FFFFFFFF is -1, while decimal 2147483648 is one
    // too many and fails. Leading zeros do not count towards the size.
    const Case cases[] = {
        {"0", 0},
        {"123", 123},
        {"   42", 42},
        {"+5", 5},
        {"-5", -5},
        {"-0", 0},
        {"012", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", d},
        {"-2147483649", d},
        {"99999999999999999999", d},
        {"$10", 16},
        {"x1F", 31},
        {"X1f", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"  0x20000", 131072},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"0x000000001", 1},
        {"$100000000", d},
        {"", d},
        {"    ", d},
        {"\t5", d},
        {"5 ", d},
        {"- 5", d},
        {"+", d},
        {"-", d},
        {"$", d},
        {"x", d},
        {"0x", d},
        {"-$10", d},
        {"+0x10", d},
        {"$-10", d},
        {"$+10", d},
        {"0x 10", d},
        {"--1", d},
        {"+-1", d},
        {"12a", d},
        {"1e3", d},
        {"1,000", d},
        {"$G", d},
        {"00x10", d},
        {"#10", d},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text, d), c.expected) << '"' << c.text << '"';
}

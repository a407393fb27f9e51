// The connection test's bounds from the application INI file: read, never written.

#include "settings/ConnectionTimeouts.h"

#include "tests/support/Files.h"

#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

namespace {

TEST(ConnectionTimeouts, DefaultsWithoutTheFileOrTheKeys) {
    TempFolder folder;
    // The round without a file has to come first: both share the folder, and the second leaves its
    // setup.ini there.
    for (const std::string& ini : {std::string(), std::string("[Ini]\r\nSekce=Účty\r\n")}) {
        if (!ini.empty())
            WriteBytes(folder.file("setup.ini"), ini);
        const TSQLTimeouts read = ReadConnectionTimeouts(folder.file("setup.ini"));
        EXPECT_EQ(read.ConnectSeconds, 10u);
        EXPECT_EQ(read.ReadSeconds, 30u);
        EXPECT_EQ(read.WriteSeconds, 30u);
    }
}

TEST(ConnectionTimeouts, ValuesByTheIntegerRuleAndOnlyPositiveOnes) {
    struct Case {
        const char* value;
        unsigned int connectSeconds;
    };
    // The value must be an integer as a whole, so 5 s is refused rather than read as 5, and $3C
    // gives 3 * 16 + 12 = 60. Zero and negative numbers are integers but no usable bound, so they
    // fall back to the default of 10.
    const Case cases[] = {
        {"3", 3},   {"  120", 120}, {"0x0A", 10}, {"$3C", 60}, {"0", 10},
        {"-5", 10}, {"abc", 10},    {"", 10},     {"5 s", 10},
    };
    TempFolder folder;
    const std::string path = folder.file("setup.ini");
    for (const Case& c : cases) {
        // 7 and 8 differ from the default of 30, which shows that a refused ConnectTimeout does
        // not push the other two back to their defaults.
        const std::string ini = std::string("[Ini]\r\nConnectTimeout=") + c.value +
                                "\r\nReadTimeout=7\r\nWriteTimeout=8\r\n";
        WriteBytes(path, ini);
        const TSQLTimeouts read = ReadConnectionTimeouts(path);
        EXPECT_EQ(read.ConnectSeconds, c.connectSeconds) << c.value;
        EXPECT_EQ(read.ReadSeconds, 7u);
        EXPECT_EQ(read.WriteSeconds, 8u);
        EXPECT_EQ(ReadBytes(path), ini); // never written
    }
}

} // namespace

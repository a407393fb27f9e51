/*
 * Writes texts, integers and booleans to a temporary INI file, compares the file byte for byte,
 * then reads the values back, along with absent and unsuitable ones.
 */
#include "common/IniValues.h"

#include "tests/support/Files.h"

#include <climits>
#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

TEST(IniValues, ReadAndWriteTextsIntegersAndBooleans) {
    TempFolder folder;
    const std::string path = folder.file("values.ini");
    ASSERT_EQ(WriteIniText(path, "S", "Text", " as given "), 0);
    ASSERT_EQ(WriteIniInt(path, "S", "Negative", -5), 0);
    ASSERT_EQ(WriteIniInt(path, "S", "Lowest", INT_MIN), 0);
    ASSERT_EQ(WriteIniInt(path, "S", "Zero", 0), 0);
    ASSERT_EQ(WriteIniBool(path, "S", "Yes", true), 0);
    ASSERT_EQ(WriteIniBool(path, "S", "No", false), 0);
    // Must come before the next check, which reads the file itself and not through the INI
    // functions.
    FlushIni(path);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nText= as given \r\nNegative=-5\r\nLowest=-2147483648\r\n"
                               "Zero=0\r\nYes=1\r\nNo=0\r\n");
    // The blanks around the value are in the file but are dropped on reading.
    EXPECT_EQ(ReadIniText(path, "S", "Text"), "as given");
    EXPECT_EQ(ReadIniInt(path, "S", "Lowest", 1), INT_MIN);
    // A text that is no number gives the default, just as an absent key does.
    EXPECT_EQ(ReadIniInt(path, "S", "Text", 1), 1);
    EXPECT_EQ(ReadIniInt(path, "S", "Absent", 65536), 65536);
    EXPECT_TRUE(ReadIniBool(path, "S", "Yes"));
    EXPECT_FALSE(ReadIniBool(path, "S", "No"));
    EXPECT_FALSE(ReadIniBool(path, "S", "Absent"));
    EXPECT_FALSE(ReadIniBool(folder.file("missing.ini"), "S", "Yes"));
}

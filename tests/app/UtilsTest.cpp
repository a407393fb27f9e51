/*
 * Checks the helpers for paths, text, the computer's name and starting programs, mostly through
 * tables of inputs with their expected results. The path cases of both styles run on one platform
 * because the style is an argument. The launch tests start a recorder program that learns from an
 * environment variable where to leave its record, and then read from that record how it was
 * started.
 */
#include "app/Utils.h"

#include "platform/Text.h"
#include "tests/support/Files.h"
#include "tests/support/LaunchRecord.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

namespace {
constexpr auto kWin = PathStyle::Windows;
}

TEST(FileBaseName, CutsDirectoryAndFirstOccurrenceOfExtension) {
    struct Case {
        const char* path;
        PathStyle style;
        const char* expected;
    };
    // The extension begins at the last dot, and the name ends where that extension first occurs:
    // "a.b.b" has ".b", found right after "a", so "a" is left, while "archive.tar.gz" loses just
    // ".gz". In the Posix style a backslash and a colon are ordinary characters of the name.
    const Case cases[] = {
        {"C:\\Apps\\Suite\\Setup.exe", kWin, "Setup"},
        {"readme", kWin, "readme"},
        {"C:\\x\\.ini", kWin, ""},
        {"archive.tar.gz", kWin, "archive.tar"},
        {"a.b.b", kWin, "a"},
        {"data.txt.txt", kWin, "data"},
        {"C:setup.exe", kWin, "setup"},
        {"/opt/suite/setup", PathStyle::Posix, "setup"},
        {"/opt/suite.d/setup", PathStyle::Posix, "setup"},
        {"/opt/suite/a.b.b", PathStyle::Posix, "a"},
        {"/opt/suite/C:x.ini", PathStyle::Posix, "C:x"},
        {"dir\\file.ini", PathStyle::Posix, "dir\\file"},
        {"", kWin, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileBaseName(c.path, c.style), c.expected) << c.path;
}

TEST(FileDirectory, KeepsRootsAndDropsTheLastSeparator) {
    struct Case {
        const char* path;
        PathStyle style;
        const char* expected;
    };
    // One separator goes, not a run of them: "a", two backslashes and "b" give "a" with one
    // backslash. A Windows drive keeps its colon even without a separator. In the Posix style
    // "/setup" and "setup" both give empty text.
    const Case cases[] = {
        {"C:\\Apps\\Suite\\setup.exe", kWin, "C:\\Apps\\Suite"},
        {"C:\\setup.exe", kWin, "C:"},
        {"C:setup.exe", kWin, "C:"},
        {"setup.exe", kWin, ""},
        {"dir\\", kWin, "dir"},
        {"\\\\server\\x", kWin, "\\\\server"},
        {"a\\\\b", kWin, "a\\"},
        {"/opt/suite/setup", PathStyle::Posix, "/opt/suite"},
        {"/setup", PathStyle::Posix, ""},
        {"dir/", PathStyle::Posix, "dir"},
        {"setup", PathStyle::Posix, ""},
        {"C:\\x", PathStyle::Posix, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileDirectory(c.path, c.style), c.expected) << c.path;
}

TEST(ProgramDir, IsTheDirectoryOfThisTest) {
    const std::string dir = ProgramDir();
    EXPECT_EQ(dir, std::string(std::getenv("DBS_TEST_BINARY_DIR")) + "/tests/app");
}

TEST(IntToText, Decimal) {
    EXPECT_EQ(IntToText(-1), "-1");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(101), "101");
    // The lowest value has no positive counterpart in 64 bits, so a conversion that first negated
    // its argument would overflow here.
    EXPECT_EQ(IntToText(INT64_MIN), "-9223372036854775808");
}

TEST(SameTextIgnoringSpaces, OnlySpacesGoAndCaseIsIgnored) {
    struct Case {
        std::string a;
        std::string b;
        bool expected;
    };
    // Case is folded for accented letters too, but the accent itself counts: "ř" equals "Ř" and
    // differs from "R". A tab is kept as text, so it makes two texts differ.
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
    // The sign µ stays as it is, since code page 1250 has no capital for it.
    EXPECT_EQ(UpperText("čtyři µ"_cp), "ČTYŘI µ"_cp);
}

TEST(Utils, AnyBytesAreTakenWithoutCrashing) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    for (const auto& text : {all, std::string(100000, '\\'), std::string(3, '\0'), std::string()}) {
        for (auto style : {kWin, PathStyle::Posix}) {
            (void)FileBaseName(text, style);
            (void)FileDirectory(text, style);
        }
        // Upper case works byte for byte, so the length must not change, whatever the bytes are.
        EXPECT_EQ(UpperText(text).size(), text.size());
        EXPECT_TRUE(SameTextIgnoringSpaces(text, text));
    }
}

TEST(ComputerName, FitsTheWindowsBuffer) {
    const std::string name = ComputerName();
    // At most 15 characters, which with the closing zero fill the 16 of the Windows buffer.
    EXPECT_LT(name.size(), 16u);
    EXPECT_EQ(name.find('.'), std::string::npos);
}

class LaunchDetachedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The started program inherits the variable. The path lies in a folder made for each test,
        // so a record from an earlier test is not taken for this one.
        record_ = folder_.file("record.txt");
        ::setenv("DBS_LAUNCH_RECORD", record_.c_str(), 1);
    }
    TempFolder folder_;
    std::string record_;
};

TEST_F(LaunchDetachedTest, StartsTheWholeCommandInTheProgramsDirectory) {
    const std::string program = LaunchRecorderPath();
    ASSERT_TRUE(LaunchDetached(program + " /x  second"));
    const auto record = WaitForLaunchRecord(record_);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->workingDirectory, FileDirectory(program));
    // The two spaces before "second" must not produce an empty argument between the two.
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"/x", "second"}));
    EXPECT_TRUE(record->sessionLeader);
}

TEST_F(LaunchDetachedTest, RefusesBlankBareAndQuotedCommands) {
    const std::string program = LaunchRecorderPath();
    EXPECT_FALSE(LaunchDetached(""));
    EXPECT_FALSE(LaunchDetached("    "));
    EXPECT_FALSE(LaunchDetached("dbs_launch_recorder /x"));        // empty working directory
    EXPECT_FALSE(LaunchDetached("\"" + program + "\" /x"));        // directory begins with a quote
    EXPECT_FALSE(LaunchDetached(" " + program));                   // empty program part
    EXPECT_FALSE(LaunchDetached(folder_.file("missing-program"))); // cannot be executed
    // Checked once after the six calls, to catch a command that was reported as refused and yet
    // started the recorder.
    EXPECT_FALSE(WaitForLaunchRecord(record_, 200));
}

/*
 * Checks the program's folder, the computer's name and the detached start of another program. The
 * launch tests pass a recorder program the path of a record file through the environment, then
 * wait for that file. A start is thus proved by the record, and a refusal by its absence.
 */
#include "settings/Workstation.h"

#include "platform/Text.h"
#include "tests/support/Files.h"
#include "tests/support/LaunchRecord.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

TEST(ProgramDir, IsTheDirectoryOfThisTest) {
    const std::string dir = ProgramDir();
    // The variable must be set for the run, since a std::string cannot be made from the null that
    // getenv would give.
    EXPECT_EQ(dir, std::string(std::getenv("DBS_TEST_BINARY_DIR")) + "/tests/settings");
}

TEST(ComputerName, FitsTheWindowsBuffer) {
    const std::string name = ComputerName();
    EXPECT_LT(name.size(), 16u);
    EXPECT_EQ(name.find('.'), std::string::npos);
}

class LaunchDetachedTest : public ::testing::Test {
protected:
    void SetUp() override {
        record_ = folder_.file("record.txt");
        ::setenv("DBS_LAUNCH_RECORD", record_.c_str(), 1);
    }
    TempFolder folder_;
    std::string record_;
};

TEST_F(LaunchDetachedTest, StartsTheWholeCommandInTheProgramsDirectory) {
    const std::string program = LaunchRecorderPath();
    // The two blanks before "second" must not yield an empty argument between the two.
    ASSERT_TRUE(LaunchDetached(program + " /x  second"));
    const auto record = WaitForLaunchRecord(record_);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->workingDirectory, FileDirectory(program));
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
    // One wait covers all six commands, since a start by any of them would leave the same record.
    EXPECT_FALSE(WaitForLaunchRecord(record_, 200));
}

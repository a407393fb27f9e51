/*
 * Covers splitting a command line into words, starting a program that lives on by itself, and
 * running one to its end. A detached program cannot report through a return value, so a helper
 * program writes what it sees to a record file, and the test waits for that file. RunProgram takes
 * its arguments as a list and answers only after the program has ended.
 */
#include "platform/Process.h"

#include "platform/FileSystem.h"

#include "tests/support/Files.h"
#include "tests/support/LaunchRecord.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(SplitCommandLine(""), Words{});
    EXPECT_EQ(SplitCommandLine("   "), Words{});
    EXPECT_EQ(SplitCommandLine("a  b c"), (Words{"a", "b", "c"}));
    // An empty pair of quotes still makes a word, so an empty argument is not lost.
    EXPECT_EQ(SplitCommandLine("\"/opt/my app/main\" /x \"\""),
              (Words{"/opt/my app/main", "/x", ""}));
    // Quotes may open in the middle of a word and do not end it; one left open runs to the end of
    // the line.
    EXPECT_EQ(SplitCommandLine("a\"b c\"d e"), (Words{"ab cd", "e"}));
    EXPECT_EQ(SplitCommandLine("a \"open"), (Words{"a", "open"}));
}

// The record's path reaches the helper through the environment, so it must be set before the
// start. Each test has its own folder and so begins without a record.
class StartDetachedTest : public ::testing::Test {
protected:
    void SetUp() override {
        record_ = folder_.file("record.txt");
        ::setenv("DBS_LAUNCH_RECORD", record_.c_str(), 1);
        ::setenv("DBS_LAUNCH_MARK", "inherited", 1);
    }
    TempFolder folder_;
    std::string record_;
};

TEST_F(StartDetachedTest, StartsWithArgumentsDirectoryEnvironmentAndOwnSession) {
    ASSERT_TRUE(StartDetached(LaunchRecorderPath() + " /x \"two words\"", folder_.path()));
    const auto record = WaitForLaunchRecord(record_);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->workingDirectory, folder_.path());
    EXPECT_TRUE(record->sessionLeader);
    EXPECT_TRUE(record->stdinNull);
    EXPECT_TRUE(record->stdoutNull);
    EXPECT_EQ(record->mark, "inherited");
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"/x", "two words"}));
}

TEST_F(StartDetachedTest, ReturnsWithoutWaitingForTheProgram) {
    const auto start = std::chrono::steady_clock::now();
    // The program sleeps longer than the limit of 3 seconds, so a call that waited for it would
    // fail.
    ASSERT_TRUE(StartDetached("/bin/sleep 5", folder_.path()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(StartDetachedTest, RefusesWhatCannotStart) {
    WriteBytes(folder_.file("script.txt"), "not a program");
    ::chmod(folder_.file("script.txt").c_str(), 0644);
    EXPECT_FALSE(StartDetached(LaunchRecorderPath(), ""));                      // no directory
    EXPECT_FALSE(StartDetached(LaunchRecorderPath(), folder_.file("missing"))); // missing one
    EXPECT_FALSE(StartDetached("", folder_.path()));
    EXPECT_FALSE(StartDetached(folder_.file("missing-program"), folder_.path()));
    EXPECT_FALSE(StartDetached(folder_.file("script.txt"), folder_.path())); // not executable
    EXPECT_FALSE(StartDetached(folder_.path(), folder_.path()));             // a directory
    // The first two refusals name the real helper, so a start in spite of the false result would
    // show up as a record.
    EXPECT_FALSE(WaitForLaunchRecord(record_, 200));
}

TEST(RunProgramTest, WaitsAndTellsTheExitStatus) {
    TempFolder folder;
    const std::string marker = folder.file("ran");
    // The shell takes the word after the script as $0, so the path needs no quoting inside the
    // script text.
    EXPECT_TRUE(RunProgram("/bin/sh", {"-c", "touch \"$0\"", marker}));
    EXPECT_TRUE(FileExists(marker)); // ended before the call returned
    EXPECT_FALSE(RunProgram("/bin/sh", {"-c", "exit 3"}));
    // The shell kills itself here and leaves no exit status; an end by signal must count as
    // failure too.
    EXPECT_FALSE(RunProgram("/bin/sh", {"-c", "kill -9 $$"}));
    EXPECT_FALSE(RunProgram("", {}));
    EXPECT_FALSE(RunProgram(folder.file("missing-program"), {}));
}

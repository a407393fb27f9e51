/*
 * Checks how a connection's log file is put into use, rotated and released. LogOpen stores its
 * parameters in the login record and moves a log above the size limit to a numbered name, giving
 * 0, or 1 when the move fails; LogClose later clears the name and the limit. The helpers for
 * sizes, extensions and padded counters are checked on their own at the end.
 */
#include "sql/ConnectionLog.h"

#include "platform/FileSystem.h"
#include "tests/support/Files.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

class LogOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = folder_.file("sql.log");
        WriteBytes(log_, "0123456789");
    }
    TempFolder folder_;
    std::string log_;
    TSQL_Login login_;
};

TEST_F(LogOpenTest, StoresItsParameters) {
    EXPECT_EQ(LogOpen(login_, log_, "second", 1000), 0);
    EXPECT_EQ(login_.FileName, log_);
    EXPECT_EQ(login_.SecondText, "second");
    EXPECT_EQ(login_.SizeLimit, 1000);
    EXPECT_EQ(login_.OpenCode, 3);
    // Ten bytes are within the limit of 1000, so nothing is rotated and File stays empty; after a
    // rotation it holds the log's path.
    EXPECT_EQ(login_.File, "");
}

TEST_F(LogOpenTest, RotatesOnlyAFileLargerThanAPositiveLimit) {
    // Zero and negative limits switch rotation off, down to the smallest 32-bit value, and 10
    // equals the file's size without exceeding it.
    for (const std::int32_t limit : {0, -1, -2147483647 - 1, 10}) {
        EXPECT_EQ(LogOpen(login_, log_, "", limit), 0) << limit;
        EXPECT_EQ(ReadBytes(log_), "0123456789") << limit;
        EXPECT_FALSE(EntryExists(folder_.file("sql.000"))) << limit;
    }
    // Nine is one byte below the size, so the file moves to sql.000 and no new log is made in its
    // place.
    EXPECT_EQ(LogOpen(login_, log_, "", 9), 0);
    EXPECT_FALSE(EntryExists(log_));
    EXPECT_EQ(ReadBytes(folder_.file("sql.000")), "0123456789");
    EXPECT_EQ(login_.File, log_);
}

TEST_F(LogOpenTest, MissingFileIsNotRotated) {
    const std::string missing = folder_.file("missing.log");
    EXPECT_EQ(LogOpen(login_, missing, "", 1), 0);
    EXPECT_FALSE(EntryExists(folder_.file("missing.000")));
}

TEST_F(LogOpenTest, TakesTheFirstFreeCounter) {
    WriteBytes(folder_.file("sql.000"), "old0");
    WriteBytes(folder_.file("sql.001"), "old1");
    EXPECT_EQ(LogOpen(login_, log_, "", 1), 0);
    EXPECT_EQ(ReadBytes(folder_.file("sql.002")), "0123456789");
    EXPECT_EQ(ReadBytes(folder_.file("sql.000")), "old0");
}

TEST_F(LogOpenTest, CounterGoesBeyondThreeDigits) {
    // With 000 to 999 all taken, the next candidate is 1000, which the padding leaves at four
    // digits.
    for (int n = 0; n <= 999; ++n)
        WriteBytes(folder_.file("sql." + ZeroPad3(n)), "");
    EXPECT_EQ(LogOpen(login_, log_, "", 1), 0);
    EXPECT_EQ(ReadBytes(folder_.file("sql.1000")), "0123456789");
}

TEST_F(LogOpenTest, NamesWithoutOrWithRepeatedExtension) {
    WriteBytes(folder_.file("sqllog"), "12");
    EXPECT_EQ(LogOpen(login_, folder_.file("sqllog"), "", 1), 0);
    EXPECT_TRUE(FileExists(folder_.file("sqllog.000")));

    // Both extensions go, so the result is a.000 and not a.log.000.
    WriteBytes(folder_.file("a.log.log"), "12");
    EXPECT_EQ(LogOpen(login_, folder_.file("a.log.log"), "", 1), 0);
    EXPECT_TRUE(FileExists(folder_.file("a.000")));
}

TEST_F(LogOpenTest, SizeBeyondFourGigabytesIsComparedAsItIs) {
    // 4 GiB + 10 bytes: taken as 32 bits it would be 10, within the limit, and never rotate.
    ASSERT_EQ(::truncate(log_.c_str(), 4294967306LL), 0);
    EXPECT_EQ(FileSizeOf(log_), 4294967306LL);
    EXPECT_EQ(LogOpen(login_, log_, "", 100), 0);
    EXPECT_EQ(FileSizeOf(folder_.file("sql.000")), 4294967306LL);
    EXPECT_FALSE(EntryExists(log_));
}

TEST_F(LogOpenTest, CandidateTakenByADirectoryOrALinkIsNeverReplaced) {
    ASSERT_EQ(::mkdir(folder_.file("sql.000").c_str(), 0755), 0);
    // The rotation gives up with 1 and leaves the log where it was, instead of moving on to the
    // next counter.
    EXPECT_EQ(LogOpen(login_, log_, "", 1), 1);
    EXPECT_EQ(ReadBytes(log_), "0123456789");
    EXPECT_TRUE(DirectoryExists(folder_.file("sql.000")));

    ASSERT_EQ(::rmdir(folder_.file("sql.000").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", folder_.file("sql.000").c_str()), 0);
    // A check that follows the dangling link would find nothing there and take the name for free,
    // and a rename would then replace the link.
    EXPECT_EQ(LogOpen(login_, log_, "", 1), 1);
    EXPECT_EQ(ReadBytes(log_), "0123456789");
}

// Runs step where the folder cannot be written: as an unprivileged user when the tests run as
// root, who may write anywhere.
int RunWithoutWriteAccess(const std::string& folder, const std::function<int()>& step) {
    if (::geteuid() != 0) {
        ::chmod(folder.c_str(), 0555);
        // The permissions are put back after the step so that the folder's contents can be removed
        // again.
        const int result = step();
        ::chmod(folder.c_str(), 0755);
        return result;
    }
    ::chmod(folder.c_str(), 0755);
    // Dropping root cannot be undone, so it happens in a child process. What the step changes in
    // memory, such as the login record, is lost with the child.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The step's result travels as an exit status, so it must lie within 0 to 255 and differ from
    // 100, which means that root could not be dropped. A child killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(LogOpenTest, FolderThatCannotBeWrittenRefusesTheRotation) {
    ::chmod(log_.c_str(), 0644);
    // Renaming needs write access to the folder, whatever the file's own permissions are.
    EXPECT_EQ(RunWithoutWriteAccess(folder_.path(), [&] { return LogOpen(login_, log_, "", 1); }),
              1);
    EXPECT_EQ(ReadBytes(log_), "0123456789");
    EXPECT_FALSE(EntryExists(folder_.file("sql.000")));
}

TEST(LogClose, TakesTheLogOutOfUseAndKeepsTheRest) {
    TSQL_Login login;
    login.FileName = "/var/log/sql.log";
    login.File = "/var/log/sql.log";
    login.SizeLimit = 100;
    login.SecondText = "second";
    login.OpenCode = 3;
    LogClose(login);
    // The name and the limit are cleared, while the second text, the code and File survive the
    // close.
    EXPECT_EQ(login.FileName, "");
    EXPECT_EQ(login.SizeLimit, 0);
    EXPECT_EQ(login.SecondText, "second");
    EXPECT_EQ(login.OpenCode, 3);
    EXPECT_EQ(login.File, "/var/log/sql.log");
}

TEST(FileSizeOf, CountsEveryKindOfEntry) {
    TempFolder folder;
    WriteBytes(folder.file("five"), "12345");
    ::mkdir(folder.file("dir").c_str(), 0755);
    ASSERT_EQ(::symlink("nowhere", folder.file("dangling").c_str()), 0);
    EXPECT_EQ(FileSizeOf(folder.file("five")), 5);
    // A directory counts as 0 and not as the size the system reports for it; -1 is kept for what
    // cannot be found, including a link to nowhere.
    EXPECT_EQ(FileSizeOf(folder.file("dir")), 0);
    EXPECT_EQ(FileSizeOf(folder.file("missing")), -1);
    EXPECT_EQ(FileSizeOf(folder.file("dangling")), -1);
}

TEST(ChangeExtension, ReplacesTheExtensionOfTheName) {
    struct Case {
        const char* path;
        const char* extension;
        PathStyle style;
        const char* expected;
    };
    // The extension may come with or without its dot, and an empty one still leaves a dot. A dot
    // in a folder's name is no extension, and in Windows style a drive's colon ends the folder
    // part too.
    const Case cases[] = {
        {"/var/log/sql.log", "000", PathStyle::Posix, "/var/log/sql.000"},
        {"/var/log/sql.log", ".000", PathStyle::Posix, "/var/log/sql.000"},
        {"/var/log/sql.log", "", PathStyle::Posix, "/var/log/sql."},
        {"/var/log.d/sql", "txt", PathStyle::Posix, "/var/log.d/sql.txt"},
        {"a.log.log", "", PathStyle::Posix, "a."},
        {"C:\\logs.d\\sql.log", ".txt", PathStyle::Windows, "C:\\logs.d\\sql.txt"},
        {"C:sql.log", "txt", PathStyle::Windows, "C:sql.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeExtension(c.path, c.extension, c.style), c.expected) << c.path;
}

TEST(ZeroPad3, PadsToThreeDigitsAtLeast) {
    EXPECT_EQ(ZeroPad3(0), "000");
    EXPECT_EQ(ZeroPad3(7), "007");
    EXPECT_EQ(ZeroPad3(42), "042");
    EXPECT_EQ(ZeroPad3(999), "999");
    EXPECT_EQ(ZeroPad3(1000), "1000");
}

} // namespace

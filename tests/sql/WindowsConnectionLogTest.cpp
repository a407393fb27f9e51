// The connection log's rotation on Windows: the first free counter, never over another entry,
// sizes in 64 bits.

#include "platform/FileSystem.h"
#include "sql/ConnectionLog.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

namespace {

class LogOnWindows : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(log_, "0123456789"); }
    TempFolder folder_;
    const std::string log_ = folder_.file("sql.log");
    TSQL_Login login_;
};

TEST_F(LogOnWindows, ALargerFileMovesToTheFirstFreeCounter) {
    EXPECT_EQ(LogOpen(login_, log_, "", 10), 0);
    EXPECT_EQ(ReadBytes(log_), "0123456789");
    WriteBytes(folder_.file("sql.000"), "old0");
    EXPECT_EQ(LogOpen(login_, log_, "", 9), 0);
    EXPECT_FALSE(EntryExists(log_));
    EXPECT_EQ(ReadBytes(folder_.file("sql.000")), "old0");
    EXPECT_EQ(ReadBytes(folder_.file("sql.001")), "0123456789");
    EXPECT_EQ(login_.File, log_);
}

TEST_F(LogOnWindows, ACandidateTakenByADirectoryIsNeverReplaced) {
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder_.file("sql.000"))));
    EXPECT_EQ(LogOpen(login_, log_, "", 1), 1);
    EXPECT_EQ(ReadBytes(log_), "0123456789");
    EXPECT_TRUE(DirectoryExists(folder_.file("sql.000")));
}

TEST_F(LogOnWindows, SizeBeyondFourGigabytesIsComparedAsItIs) {
    // 4 GiB + 10 bytes: taken as 32 bits it would be 10, within the limit, and never rotate.
    std::filesystem::resize_file(NativePath(log_), 4294967306ULL);
    EXPECT_EQ(FileSizeOf(log_), 4294967306LL);
    EXPECT_EQ(LogOpen(login_, log_, "", 100), 0);
    EXPECT_EQ(FileSizeOf(folder_.file("sql.000")), 4294967306LL);
    EXPECT_EQ(FileSizeOf(folder_.file("missing")), -1);
}

} // namespace

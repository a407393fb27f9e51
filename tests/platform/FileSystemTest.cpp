/*
 * Asks the file queries and the rename about real entries in a temporary folder, and checks the
 * program's path and the computer name against what the running process can tell. Each file test
 * builds its own folder, so they share no state and need no order. Sizes come back as an optional,
 * which keeps a missing entry apart from an empty file.
 */
#include "platform/FileSystem.h"
#include "platform/SystemInfo.h"

#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

TEST(FileSystem, TellsFilesDirectoriesAndSizes) {
    TempFolder folder;
    WriteBytes(folder.file("a.txt"), "12345");
    ::mkdir(folder.file("dir").c_str(), 0755);
    ASSERT_EQ(::symlink("nowhere", folder.file("dangling").c_str()), 0);

    EXPECT_TRUE(FileExists(folder.file("a.txt")));
    EXPECT_FALSE(FileExists(folder.file("dir")));
    EXPECT_FALSE(FileExists(folder.file("missing")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirectoryExists(folder.file("dir")));
    EXPECT_FALSE(DirectoryExists(folder.file("a.txt")));
    // The link's target is missing, so only a query that does not follow links can find it.
    EXPECT_TRUE(EntryExists(folder.file("dangling")));
    EXPECT_FALSE(FileExists(folder.file("dangling")));
    EXPECT_EQ(EntrySize(folder.file("a.txt")), 5);
    EXPECT_EQ(EntrySize(folder.file("missing")), std::nullopt);
}

TEST(FileSystem, SizesBeyondFourGigabytesAreKept) {
    TempFolder folder;
    const std::string path = folder.file("sparse");
    WriteBytes(path, "");
    // truncate lengthens the empty file without writing data. The size lies above 2^32: cut to 32
    // bits it would read 705,032,704.
    ASSERT_EQ(::truncate(path.c_str(), 5'000'000'000LL), 0);
    EXPECT_EQ(EntrySize(path), 5'000'000'000LL);
}

TEST(FileSystem, RenameNeverReplaces) {
    TempFolder folder;
    WriteBytes(folder.file("a"), "A");
    WriteBytes(folder.file("b"), "B");
    EXPECT_NE(RenameNoReplace(folder.file("a"), folder.file("b")), 0);
    EXPECT_EQ(ReadBytes(folder.file("b")), "B");
    EXPECT_EQ(RenameNoReplace(folder.file("a"), folder.file("c")), 0);
    EXPECT_EQ(ReadBytes(folder.file("c")), "A");
    EXPECT_FALSE(FileExists(folder.file("a")));
}

TEST(SystemInfo, ExecutablePathIsThisTest) {
    const auto path = ExecutablePath();
    ASSERT_TRUE(path);
    EXPECT_NE(path->find("platform_tests"), std::string::npos) << *path;
}

TEST(SystemInfo, ComputerNameFollowsTheBufferRule) {
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    std::string name(host);
    name = name.substr(0, name.find('.'));
    // The size counts the closing null: a five-letter name fits in 6 and is refused, not
    // shortened, at 5.
    EXPECT_EQ(ComputerNameFitting(name.size() + 1), name);
    EXPECT_EQ(ComputerNameFitting(name.size()), std::nullopt);
}

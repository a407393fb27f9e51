// The path routines in the native style of Windows: backslashes and drives, by default.

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(PathsOnWindows, TheNativeStyleIsWindows) {
    EXPECT_EQ(kNativePathStyle, PathStyle::Windows);
    EXPECT_EQ(NormalizePath("C:/mysql/data/"), "C:\\mysql\\data");
    EXPECT_EQ(JoinPath("C:\\mysql", "my.ini"), "C:\\mysql\\my.ini");
    EXPECT_EQ(FileNamePart("C:\\mysql\\bin\\mysqld.exe"), "mysqld.exe");
    // With no backslash, the drive's colon is what ends the directory part.
    EXPECT_EQ(FileNamePart("C:mysqld.exe"), "mysqld.exe");
    EXPECT_EQ(FileDirectory("C:\\Suite\\setup.exe"), "C:\\Suite");
    // FileDirectory gives the root without its backslash, while DirectoryPart below keeps it.
    EXPECT_EQ(FileDirectory("C:\\setup.exe"), "C:");
    EXPECT_EQ(DirectoryPart("C:\\mysql"), "C:\\");
    EXPECT_EQ(ChangeExtension("C:\\Suite\\setup.exe", ".ini"), "C:\\Suite\\setup.ini");
    EXPECT_EQ(FileBaseName("C:\\Suite\\setup.exe"), "setup");
}

TEST(PathsOnWindows, AbsolutePathsAreResolvedByTheirText) {
    // Here "data" and ".." cancel out, "." drops away and so does the last backslash; none of
    // these folders has to exist.
    EXPECT_EQ(AbsolutePath("C:\\Suite\\data\\..\\.\\bin\\"), "C:\\Suite\\bin");
    // The root keeps its backslash: a bare "C:" means the drive's current folder.
    EXPECT_EQ(AbsolutePath("C:\\"), "C:\\");
    EXPECT_EQ(AbsolutePath("D:/Data/"), "D:\\Data");
}

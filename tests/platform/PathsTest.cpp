/*
 * Pins down how path strings are cut, joined and normalized, with tables of inputs and exact
 * results. The style is an argument, so Windows rules are checked on a POSIX host too, and no case
 * creates a file. Two functions give the directory of a path and differ at roots: DirectoryPart
 * keeps the root's separator, FileDirectory drops it. A caller cannot swap one for the other.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace dbs;

namespace {

TEST(ReplaceAll, ReplacesEveryOccurrenceUnlessThatCouldNeverEnd) {
    struct Case {
        const char* text;
        const char* oldText;
        const char* newText;
        const char* expected;
    };
    // Searching again from the start makes the result shrink step by step: "aaaa" becomes "aaa",
    // "aa", then "a", where a single pass would stop at "aa". In the same way "xaab" becomes
    // "xab", then "xb". When the new text contains the old one, each replacement would supply the
    // next occurrence, so the text comes back unchanged.
    const Case cases[] = {
        {"C:/mysql/bin/", "/", "\\", "C:\\mysql\\bin\\"},
        {"abc", "", "x", "abc"},   // empty old text
        {"abc", "x", "y", "abc"},  // no occurrence
        {"a.b", ".", "..", "a.b"}, // old inside new
        {"aaaa", "aa", "a", "a"},  // each search starts again from the start
        {"xaab", "ab", "b", "xb"}, // a replacement that makes a new occurrence
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.oldText, c.newText), c.expected) << c.text;
}

TEST(NormalizePath, TurnsSeparatorsAndDropsTrailingOnes) {
    EXPECT_EQ(NormalizePath("C:/mysql/", PathStyle::Windows), "C:\\mysql");
    EXPECT_EQ(NormalizePath("C:\\mysql\\data\\\\", PathStyle::Windows), "C:\\mysql\\data");
    EXPECT_EQ(NormalizePath("\\usr\\lib/mysql//", PathStyle::Posix), "/usr/lib/mysql");
    EXPECT_EQ(NormalizePath("/var/lib/mysql"), "/var/lib/mysql");
    // A root is not spared: "/" alone becomes empty, the same result as for an empty path.
    for (const char* separatorsOnly : {"/", "\\", "//\\/", ""}) {
        EXPECT_EQ(NormalizePath(separatorsOnly, PathStyle::Windows), "") << separatorsOnly;
        EXPECT_EQ(NormalizePath(separatorsOnly, PathStyle::Posix), "") << separatorsOnly;
    }
}

TEST(DirectoryPart, KeepsRootsAndDropsTheName) {
    struct Case {
        const char* path;
        PathStyle style;
        const char* expected;
    };
    // A separator that ends a root stays, since "C:" without it means the current directory of
    // that drive. A drive with no separator, as in "C:mysqld.exe", therefore gives "C:" and not
    // "C:\".
    const Case cases[] = {
        {"C:\\mysql\\bin\\mysqld.exe", PathStyle::Windows, "C:\\mysql\\bin"},
        {"C:\\mysql", PathStyle::Windows, "C:\\"},
        {"C:\\", PathStyle::Windows, "C:\\"},
        {"C:mysqld.exe", PathStyle::Windows, "C:"},
        {"\\my.ini", PathStyle::Windows, "\\"},
        {"\\\\server\\share", PathStyle::Windows, "\\\\server"},
        {"mysqld.exe", PathStyle::Windows, ""},
        {"/usr/sbin/mariadbd", PathStyle::Posix, "/usr/sbin"},
        {"/usr", PathStyle::Posix, "/"},
        {"/", PathStyle::Posix, "/"},
        {"mariadbd", PathStyle::Posix, ""},
        {"", PathStyle::Posix, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryPart(c.path, c.style), c.expected) << c.path;
}

TEST(JoinPath, PutsOneSeparatorWhateverTheDirectoryEndsWith) {
    EXPECT_EQ(JoinPath("C:\\mysql", "my.ini", PathStyle::Windows), "C:\\mysql\\my.ini");
    // The separator is added without a look at the directory's end, so a root gets two, and an
    // empty directory gives a path from the root rather than a relative one.
    EXPECT_EQ(JoinPath("C:\\", "my.ini", PathStyle::Windows), "C:\\\\my.ini");
    EXPECT_EQ(JoinPath("", "my.ini", PathStyle::Windows), "\\my.ini");
    EXPECT_EQ(JoinPath("/etc/mysql", "my.cnf"), "/etc/mysql/my.cnf");
    EXPECT_EQ(FileNamePart("C:mysqld.exe", PathStyle::Windows), "mysqld.exe");
    EXPECT_EQ(FileNamePart("/usr/sbin/mariadbd"), "mariadbd");
}

constexpr auto kWin = PathStyle::Windows;

TEST(FileBaseName, CutsDirectoryAndFirstOccurrenceOfExtension) {
    struct Case {
        const char* path;
        PathStyle style;
        const char* expected;
    };
    // The last dot decides what the extension is, but the name ends where that text first occurs:
    // "a.b.b" has ".b", found first after "a", so "a" is left. In "archive.tar.gz" the text ".gz"
    // occurs once and ".tar" stays. In the POSIX style a colon and a backslash are ordinary
    // characters of a name.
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
    // Just one separator goes, so "a\\b" with two of them keeps the first. "/setup" and "setup"
    // both give an empty result, so it does not tell the root from no directory.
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

} // namespace

#include "platform/ProfileFile.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/Files.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace dbs;
using namespace dbs::test;

namespace {

constexpr const char* kMissing = "<no file>";

std::string Bytes(std::string_view text) {
    return std::string(text);
}

} // namespace

TEST(ProfileRead, FindsValuesAsTheWindowsProfileFunctionsDo) {
    struct Case {
        std::string file;
        std::string section;
        std::string key;
        std::string expected;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"[Ini]\r\nAdresa=DB2.ini\r\n", "Ini", "Adresa", "DB2.ini"},
        {"[Ini]\nAdresa=DB2.ini\n", "Ini", "Adresa", "DB2.ini"},
        {"[Ini]\r\nAdresa=DB2.ini", "Ini", "Adresa", "DB2.ini"},
        // Names match regardless of case, Czech letters included.
        {"[Ini]\r\n"_cp + "Jméno počítače v hlavičce=1\r\n"_cp, "INI",
         "JMÉNO POČÍTAČE V HLAVIČCE"_cp, "1"},
        {"[DATABÁZE]\r\nHost=srv\r\n"_cp, "databáze"_cp, "host", "srv"},
        // Blanks and tabs around names and values do not count.
        {"  [ Ini ]  \n \tHost \t=  \t srv db \t\n", "Ini", "Host", "srv db"},
        {"[Ini]\nHost=srv\n", " Ini ", " Host\t", "srv"},
        // One outermost pair of matching quotes goes; others stay.
        {"[S]\nA=\"x y\"\n", "S", "A", "x y"},
        {"[S]\nA='x'\n", "S", "A", "x"},
        {"[S]\nA= \" x \" \n", "S", "A", " x "},
        {"[S]\nA=\"\"x\"\"\n", "S", "A", "\"x\""},
        {"[S]\nA=\"x'\n", "S", "A", "\"x'"},
        {"[S]\nA=\"\n", "S", "A", "\""},
        {"[S]\nA=\"\"\n", "S", "A", ""},
        // ";" starts a comment line only; "#" starts none, and a value has no comment.
        {"[S]\n;A=x\nA=y\n", "S", "A", "y"},
        {"[S]\n  ;A=x\n", "S", "A", ""},
        {"[S]\n#A=x\n", "S", "A", ""},
        {"[S]\n#A=x\n", "S", "#A", "x"},
        {"[S]\nA=a ; b # c\n", "S", "A", "a ; b # c"},
        // A header ends at its first "]", and without one at the end of the line.
        {"[S]x]\nA=1\n", "S", "A", "1"},
        {"[S\nA=1\n", "S", "A", "1"},
        // Keys before the first section belong to none.
        {"A=1\n[S]\nB=2\n", "S", "A", ""},
        {"A=1\n", "", "A", ""},
        // The first of duplicate keys wins; only the first of duplicate sections is searched.
        {"[S]\nA=1\nA=2\n", "S", "A", "1"},
        {"[S]\nA=1\n[T]\n[S]\nB=2\n", "S", "B", ""},
        {"[S]\nA=1\n[T]\n[S]\nB=2\n", "S", "A", "1"},
        // A byte order mark stays part of the first line.
        {bom + "[Ini]\r\nA=1\r\n", "Ini", "A", ""},
        {bom + "\r\n[Ini]\r\nA=1\r\n", "Ini", "A", "1"},
        // A line without "=" is no key; an empty value is empty.
        {"[S]\nHost\n", "S", "Host", ""},
        {"[S]\nHost=\n", "S", "Host", ""},
        {"[S]\nA==b\n", "S", "A", "=b"},
        // Other sections and missing ones.
        {"[S]\nA=1\n[T]\nA=2\n", "T", "A", "2"},
        {"[S]\nA=1\n", "T", "A", ""},
        {"", "S", "A", ""},
        // A stray carriage return before the line break is a blank.
        {"[S]\r\r\nA=1\r\r\n", "S", "A", "1"},
        // A C buffer's text ends at a zero byte.
        {Bytes(std::string_view("[S]\nA=ab\0cd\n", 13)), "S", "A", "ab"},
        {kMissing, "S", "A", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("test.ini");
        if (c.file != kMissing)
            WriteBytes(path, c.file);
        EXPECT_EQ(ProfileRead(path, c.section, c.key), c.expected)
            << "file: " << c.file << " section: " << c.section << " key: " << c.key;
    }
}

TEST(ProfileRead, CutsAValueToTheBufferOf2048Bytes) {
    TempFolder folder;
    const std::string path = folder.file("long.ini");
    const std::string value = std::string(2046, 'a') + "bc" + std::string(1000, 'd');
    WriteBytes(path, "[S]\r\nA=" + value + "\r\n");
    EXPECT_EQ(ProfileRead(path, "S", "A"), value.substr(0, 2047));
    WriteBytes(path, "[S]\r\nA=" + value.substr(0, 2047) + "\r\n");
    EXPECT_EQ(ProfileRead(path, "S", "A").size(), 2047u);
}

TEST(ProfileRead, ADirectoryReadsAsNothing) {
    TempFolder folder;
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder.file("dir.ini"))));
    EXPECT_EQ(ProfileRead(folder.file("dir.ini"), "S", "A"), "");
}

TEST(ProfileWrite, ChangesOnlyWhatItWrites) {
    struct Case {
        std::string before;
        std::string section;
        std::string key;
        std::string value;
        std::string after;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        // A new file, and an empty one, get CRLF line breaks.
        {kMissing, "Databáze"_cp, "Host", "srv", "[Databáze]\r\nHost=srv\r\n"_cp},
        {"", "S", "A", "1", "[S]\r\nA=1\r\n"},
        // The value is replaced where the key stands.
        {"[Ini]\r\nA=1\r\nB=2\r\n", "Ini", "A", "9", "[Ini]\r\nA=9\r\nB=2\r\n"},
        {"[Ini]\r\nA=1", "Ini", "A", "2", "[Ini]\r\nA=2"},
        {"[S]\nA=\"old\"  \n", "S", "A", "new", "[S]\nA=new\n"},
        // The key keeps its spelling and the blanks before its value.
        {"[ini]\n  host = old  \n", "Ini", "Host", "new", "[ini]\n  host =new\n"},
        {"[DATABÁZE]\r\nHost=a\r\n"_cp, "Databáze"_cp, "HOST", "b", "[DATABÁZE]\r\nHost=b\r\n"_cp},
        // An empty value is a key with an empty value.
        {"[S]\nA=1\n", "S", "A", "", "[S]\nA=\n"},
        {"[S]\nA=1\n", "S", "B", "", "[S]\nA=1\nB=\n"},
        // A new key goes after the last key of its section, in the file's line breaks.
        {"[Ini]\nA=1\n\n[Other]\nX=y\n", "Ini", "B", "2", "[Ini]\nA=1\nB=2\n\n[Other]\nX=y\n"},
        {"; top\n[S]\n;A=old\nA=1\n; tail\n[T]\n", "S", "B", "2",
         "; top\n[S]\n;A=old\nA=1\nB=2\n; tail\n[T]\n"},
        {"[S]\n\n[T]\nX=1\n", "S", "A", "1", "[S]\nA=1\n\n[T]\nX=1\n"},
        {"[S]\nnote\n[T]\n", "S", "A", "1", "[S]\nA=1\nnote\n[T]\n"},
        // A new section goes at the end, with no blank line before it.
        {"[Other]\nX=y\n", "Ini", "A", "1", "[Other]\nX=y\n[Ini]\nA=1\n"},
        {"[T]\r\nX=1\r\n\r\n\r\n", "S", "A", "1", "[T]\r\nX=1\r\n\r\n\r\n[S]\r\nA=1\r\n"},
        {"A=1\n", "S", "A", "2", "A=1\n[S]\nA=2\n"},
        // A last line without a line break gets one first.
        {"[Ini]\r\nA=1", "Ini", "B", "2", "[Ini]\r\nA=1\r\nB=2\r\n"},
        {"[Ini]\r\nA=1", "Other", "C", "3", "[Ini]\r\nA=1\r\n[Other]\r\nC=3\r\n"},
        {"[S]", "S", "A", "1", "[S]\r\nA=1\r\n"},
        {"; only a comment", "S", "A", "1", "; only a comment\r\n[S]\r\nA=1\r\n"},
        // Duplicates: the first key, the first section.
        {"[S]\nA=1\nA=2\n", "S", "A", "3", "[S]\nA=3\nA=2\n"},
        {"[S]\nA=1\n[T]\n[S]\nB=2\n", "S", "B", "3", "[S]\nA=1\nB=3\n[T]\n[S]\nB=2\n"},
        // A section behind a byte order mark is not found.
        {bom + "[Ini]\r\nA=1\r\n", "Ini", "A", "2", bom + "[Ini]\r\nA=1\r\n[Ini]\r\nA=2\r\n"},
        // Values are written byte for byte, quotes and blanks included.
        {"[S]\nA=1\n", "S", "A", "\"x\"", "[S]\nA=\"x\"\n"},
        {"[S]\nA=1\n", "S", "A", "Žluťoučký kůň"_cp, "[S]\nA=Žluťoučký kůň\n"_cp},
        // A section name with Windows-1250 letters, as the computer name makes it.
        {"[Ini]\r\nBin=1\r\n", "PC-01 - Databáze"_cp, "Host", "h",
         "[Ini]\r\nBin=1\r\n[PC-01 - Databáze]\r\nHost=h\r\n"_cp},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("test.ini");
        if (c.before != kMissing)
            WriteBytes(path, c.before);
        EXPECT_EQ(ProfileWrite(path, c.section, c.key, c.value), 0) << c.before;
        EXPECT_EQ(ReadBytes(path), c.after) << "before: " << c.before << " key: " << c.key;
        EXPECT_EQ(ProfileRead(path, c.section, c.key), c.value == "\"x\"" ? "x" : c.value);
    }
}

TEST(ProfileWrite, SequenceOfWritesShowsEachStep) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "; suite\n[Jiné]\nX=1\n[Databáze]\nHost=old\n"_cp);
    struct Step {
        const char* key;
        const char* value;
        std::string after;
    };
    const Step steps[] = {
        {"Host", "srv", "; suite\n[Jiné]\nX=1\n[Databáze]\nHost=srv\n"_cp},
        {"User", "", "; suite\n[Jiné]\nX=1\n[Databáze]\nHost=srv\nUser=\n"_cp},
        {"Database", "ucto",
         "; suite\n[Jiné]\nX=1\n[Databáze]\nHost=srv\nUser=\nDatabase=ucto\n"_cp},
        {"user", "root",
         "; suite\n[Jiné]\nX=1\n[Databáze]\nHost=srv\nUser=root\nDatabase=ucto\n"_cp},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(ProfileWrite(path, "Databáze"_cp, step.key, step.value), 0);
        EXPECT_EQ(ReadBytes(path), step.after) << step.key;
    }
    EXPECT_EQ(ProfileFlush(path), 0);
    EXPECT_EQ(ReadBytes(path), steps[3].after);
}

TEST(ProfileWrite, RefusesWhatItCannotWriteAndChangesNothing) {
    TempFolder folder;
    const std::string original = "[S]\r\nA=1\r\n";
    const std::string file = folder.file("test.ini");
    WriteBytes(file, original);
    const std::string readOnly = folder.file("readonly.ini");
    WriteBytes(readOnly, original);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder.file("dir.ini"))));

    struct Case {
        std::string path;
        std::string section;
        std::string key;
        std::string value;
        int error;
    };
    const Case cases[] = {
        {folder.file("dir.ini"), "S", "A", "2", EISDIR},
        {folder.file("missing/test.ini"), "S", "A", "2", ENOENT},
        {readOnly, "S", "A", "2", EACCES},
        {file, "S", "A", "2\r\n[X]", EINVAL},
        {file, "S", "A", "2\n", EINVAL},
        {file, "S", "A", "\r", EINVAL},
        {file, "S", "A", std::string("2\0", 2), EINVAL},
        {file, "S\n", "A", "2", EINVAL},
        {file, "S", "A\r\nB", "2", EINVAL},
        {folder.file("new.ini"), "S", "A", "a\nb", EINVAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileWrite(c.path, c.section, c.key, c.value), c.error) << c.path;
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(ReadBytes(readOnly), original);
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.ini")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

TEST(ProfileWrite, RoundTripsManyKeys) {
    TempFolder folder;
    const std::string path = folder.file("many.ini");
    WriteBytes(path, "; kept\n");
    const auto valueOf = [](int s, int k) {
        return "v" + std::to_string(s * 100 + k) + std::string(std::size_t(k), 'x');
    };
    for (int round = 0; round < 2; ++round) {
        for (int s = 0; s < 8; ++s) {
            for (int k = 0; k < 12; ++k)
                ASSERT_EQ(ProfileWrite(path, "Sekce " + std::to_string(s),
                                       "Klíč "_cp + std::to_string(k), valueOf(s + round, k)),
                          0);
        }
    }
    for (int s = 0; s < 8; ++s) {
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(
                ProfileRead(path, "SEKCE " + std::to_string(s), "KLÍČ "_cp + std::to_string(k)),
                valueOf(s + 1, k));
    }
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.starts_with("; kept\n[Sekce 0]\nKlíč 0=v100\n"_cp.str())) << bytes;
}

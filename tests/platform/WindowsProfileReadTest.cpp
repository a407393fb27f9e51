// Reading INI files through our module and through GetPrivateProfileStringA of the same
// Windows, value for value. Runs under the code page 1250 (ctest sets a Czech locale for Wine),
// as on the suite's Czech Windows.

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/ProfileFile.h"
#include "platform/windows/Handle.h"
#include "tests/support/Files.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

using namespace dbs;
using namespace dbs::test;

namespace {

struct Query {
    std::string section;
    std::string key;
    // Where Wine's profile functions are known here to give something else than our module,
    // which follows the rules of platform/ProfileText.h: what our module gives, and why.
    std::optional<std::string> wineDiffers = std::nullopt;
    const char* reason = nullptr;
};

// Wine matches the names of sections and keys regardless of case for ASCII letters only;
// the suite's Windows matches Czech letters too (platform/ProfileText.h).
constexpr const char* kWineCase = "Wine compares only ASCII letters regardless of case";

struct Case {
    const char* name;
    std::string text;
    std::vector<Query> queries;
};

std::string SystemRead(const std::string& path, const Query& query) {
    std::vector<char> buffer(kProfileBufferSize, '\0');
    const DWORD length =
        ::GetPrivateProfileStringA(query.section.c_str(), query.key.c_str(), "", buffer.data(),
                                   DWORD(buffer.size()), path.c_str());
    return std::string(buffer.data(), length);
}

const std::string kCzechSection = "Databáze"_cp;
const std::string kCzechSectionUpper = "DATABÁZE"_cp;

const std::vector<Case> kCases = {
    {"plain CRLF",
     "[Databáze]\r\nHost=server\r\nUser=novák\r\n"_cp,
     {{kCzechSection, "Host"}, {kCzechSection, "User"}, {kCzechSection, "Missing"}}},
    {"plain LF", "[S]\nA=1\nB=dva\n", {{"S", "A"}, {"S", "B"}}},
    {"no final line break", "[S]\r\nA=poslední", {{"S", "A"}}},
    {"case of names, Czech letters included",
     "[Databáze]\r\nHOST=x\r\nŘádek=ř\r\n"_cp,
     {{kCzechSection, "host"},
      {kCzechSectionUpper, "host", "x", kWineCase},
      {kCzechSection, "Řádek"_cp},
      {kCzechSection, "řádek"_cp, "ř"_cp, kWineCase},
      {kCzechSection, "ŘÁDEK"_cp, "ř"_cp, kWineCase}}},
    {"blanks around names and values",
     "  [ S ]  \r\n  A  =  mezery kolem  \r\n\tB\t=\tx\t\r\n",
     {{"S", "A"}, {"S", "B"}, {" S ", " A "}}},
    {"quotes",
     "[S]\r\nA=\"v uvozovkách\"\r\nB='jednoduché'\r\nC=\"nepárové\r\nD=\"a\"b\"\r\n"
     "E=\"\"\r\nF=x\"y\"\r\nG=\"jen levá'\r\n"_cp,
     {{"S", "A"}, {"S", "B"}, {"S", "C"}, {"S", "D"}, {"S", "E"}, {"S", "F"}, {"S", "G"}}},
    {"duplicate keys and sections",
     "[S]\r\nA=první\r\nA=druhý\r\n[T]\r\nB=1\r\n[S]\r\nC=3\r\n"_cp,
     {{"S", "A"}, {"T", "B"}}},
    {"comments",
     "[S]\r\n;A=komentář\r\nB=1 ; není komentář\r\n# C=2\r\n"_cp,
     {{"S", "A"},
      {"S", "B"},
      {"S", ";A", "", "Wine takes a line that begins with \";\" for a key of that name"}}},
    {"empty values", "[S]\r\nA=\r\nB=   \r\n", {{"S", "A"}, {"S", "B"}}},
    {"equals signs in values",
     "[S]\r\nA=b=c\r\nSpojení=h=1;u=2\r\n"_cp,
     {{"S", "A"}, {"S", "Spojení"_cp}}},
    {"section header with text after it", "[S] text\r\nA=1\r\n", {{"S", "A"}}},
    {"value of 3000 bytes", "[S]\r\nA=" + std::string(3000, 'x') + "\r\n", {{"S", "A"}}},
    {"every byte of the code page",
     [] {
         std::string text = "[S]\r\nA=";
         for (int b = 0x20; b < 0x100; ++b)
             text.push_back(char(b));
         return text + "\r\n";
     }(),
     {{"S", "A"}}},
};

} // namespace

TEST(ProfileReadOnWindows, RunsUnderTheCzechCodePage) {
    // ctest runs these tests with a Czech locale, which Wine takes for its ANSI code page.
    EXPECT_EQ(::GetACP(), 1250u);
}

TEST(ProfileReadOnWindows, GivesWhatGetPrivateProfileStringAGives) {
    TempFolder folder;
    int number = 0;
    for (const Case& c : kCases) {
        // A file of its own for each case: the system keeps files it has read in a cache.
        const std::string path = folder.file("test" + std::to_string(++number) + ".ini");
        WriteBytes(path, c.text);
        for (const Query& query : c.queries) {
            const std::string ours = ProfileRead(path, query.section, query.key);
            const std::string system = SystemRead(path, query);
            if (query.wineDiffers) {
                EXPECT_EQ(ours, *query.wineDiffers) << c.name << ": " << query.key;
                // Tells when a newer Wine agrees: the case can then be compared again.
                EXPECT_NE(system, ours) << c.name << ": " << query.key << ": Wine now agrees";
                continue;
            }
            EXPECT_EQ(ours, system) << c.name << ": [" << query.section << "] " << query.key;
        }
    }
}

namespace {

// Opens the file as a backup program or a virus scanner may: sharing it with no one.
HANDLE HoldWithoutSharing(const std::string& path) {
    return ::CreateFileW(NativePath(path).wstring().c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

// A file that another program holds without sharing it is asked for again, and read once the
// program lets it go; held all along, the read fails as in use, never as an empty file.
TEST(ProfileReadOnWindows, AFileHeldWithoutSharingIsWaitedForThenAnError) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=1\r\n");
    std::string bytes = "old";
    {
        const Handle held(HoldWithoutSharing(path));
        ASSERT_TRUE(held.valid());
        EXPECT_EQ(ReadProfileFile(path, bytes), kFileInUse);
        EXPECT_EQ(bytes, "");
    }
    Handle held(HoldWithoutSharing(path));
    ASSERT_TRUE(held.valid());
    std::thread holder([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.Reset();
    });
    EXPECT_EQ(ReadProfileFile(path, bytes), 0);
    holder.join();
    EXPECT_EQ(ProfileValue(bytes, "S", "A"), "1");
}

// A directory in place of the file exists and cannot be read; a missing file or folder is
// read as empty, so that every value takes its default.
TEST(ProfileReadOnWindows, OnlyAMissingFileReadsAsEmpty) {
    TempFolder folder;
    std::string bytes;
    EXPECT_EQ(ReadProfileFile(folder.file("missing.ini"), bytes), 0);
    EXPECT_EQ(ReadProfileFile(folder.file("missing") + "\\DB.ini", bytes), 0);
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder.file("DB.ini"))));
    EXPECT_EQ(ReadProfileFile(folder.file("DB.ini"), bytes), EISDIR);
}

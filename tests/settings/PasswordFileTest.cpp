/*
 * Checks the password file byte for byte, in both directions and on failure. The file is a row of
 * 32-bit integers: the key, the key plus the password's length, then for each character its byte
 * plus the key times its position counted from 1, all modulo 2^32. Messages meant for the error
 * window are caught by the fixture, so a test can compare what the user would have seen. File
 * modes and system errors are checked on real files in a temporary folder.
 */
#include "settings/PasswordFile.h"

#include "settings/Config.h"
#include "settings/ErrorWindow.h"
#include "tests/support/Files.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sys/stat.h>
#include <vector>

using namespace dbs;
using namespace dbs::test;

namespace {

// 32-bit little-endian integers, as the file holds them.
std::string Ints(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (std::uint32_t v : values) {
        // Lowest byte first, whatever the machine's own byte order: 1000 is 0x3E8 and becomes E8
        // 03 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>(v >> shift));
    }
    return bytes;
}

// Replaces the error window function for the length of a test and collects its texts in shown_.
// TearDown has to put the previous function back, because the one set here captures this and would
// outlive the fixture.
class PasswordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetErrorWindow([this](const std::string& text) { shown_.push_back(text); });
    }
    void TearDown() override { SetErrorWindow(previous_); }

    TempFolder folder_;
    const std::string path_ = folder_.file("DB.dat");
    std::vector<std::string> shown_;
    ErrorWindowFunction previous_;
    std::int32_t key_ = 0; // what the reads set
};

using Shown = std::vector<std::string>;

} // namespace

TEST_F(PasswordFileTest, WritesTheFileByteForByte) {
    struct Case {
        std::int32_t key;
        std::string password;
        std::string bytes;
    };
    // With key 1000, abc gives 1000, 1000 + 3, 97 + 1000, 98 + 2000 and 99 + 3000. With INT_MIN
    // the second character is stored bare, since twice 0x80000000 wraps to 0 and leaves 0x62.
    const Case cases[] = {
        // An empty password holds the key twice.
        {kDefaultPasswordKey, "", Ints({0x4D2F1A37, 0x4D2F1A37})},
        {1000, "abc", Ints({1000, 1003, 97 + 1000, 98 + 2000, 99 + 3000})},
        // Characters above 127 by their unsigned Windows-1250 byte: č is E8, ř is F8.
        {-1, "čř"_cp, Ints({0xFFFFFFFF, 1, 0xE8 - 1, 0xF8 - 2})},
        // Everything wraps modulo 2^32.
        {INT_MAX, "a", Ints({0x7FFFFFFF, 0x80000000, 0x80000060})},
        {INT_MIN, "ab", Ints({0x80000000, 0x80000002, 0x80000061, 0x62})},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PasswordFileWrite(path_, c.key, c.password));
        EXPECT_EQ(ReadBytes(path_), c.bytes) << c.password;
        EXPECT_EQ(ReadBytes(path_).size(), 8 + 4 * c.password.size());
    }
    EXPECT_EQ(shown_, Shown{});
}

TEST_F(PasswordFileTest, ReadsWhatTheHeaderAnnouncesAsFarAsTheFileGoes) {
    struct Case {
        std::string bytes;
        std::string password;
        std::int32_t key; // PasswordKey afterwards; it is 5 before
        Shown shown;
    };
    // The length is the wrapped difference of the first two integers, taken as signed. So
    // 0xFFFFFFFF and 1 announce 2 characters, and 7 with 0x7FFFFFFF + 7 announces 0x7FFFFFFF
    // although the second integer is negative by itself. A difference of 0x80000000 is negative
    // and means no characters. A file that ends early shows 100 and keeps the whole characters
    // read so far; an incomplete integer counts as missing.
    const Case cases[] = {
        {Ints({1000, 1003, 1097, 2098, 3099}), "abc", 1000, {}},
        {Ints({0xFFFFFFFF, 1, 0xE7, 0xF6}), "čř"_cp, -1, {}},
        // A second integer not above the first: no characters.
        {Ints({500, 500}), "", 500, {}},
        {Ints({500, 499, 1234}), "", 500, {}},
        {Ints({500, 0x80000000 + 500}), "", 500, {}},
        // Bytes behind the last character are ignored.
        {Ints({10, 11, 'z' + 10, 999, 888}) + "x", "z", 10, {}},
        // A file that ends early: the characters before the missing one.
        {Ints({10, 13, 'a' + 10, 'b' + 20}), "ab", 10, {"100"}},
        {Ints({10, 12, 'a' + 10}) + "\x01\x02", "a", 10, {"100"}},
        {Ints({0, 0x7FFFFFFF, 'x', 'y'}), "xy", 0, {"100"}},
        {Ints({7, 0x7FFFFFFF + 7u, 'q' + 7}), "q", 7, {"100"}},
        // Fewer than 8 bytes: the key when there are 4 of them.
        {Ints({77}) + "\x01\x00", "", 77, {"100"}},
        {Ints({77}), "", 77, {"100"}},
        {"\x01\x02\x03", "", 5, {"100"}},
        {"", "", 5, {"100"}},
    };
    for (const auto& c : cases) {
        WriteBytes(path_, c.bytes);
        // Set anew for each case, because a file with fewer than 4 bytes must leave the key as it
        // was.
        key_ = 5;
        shown_.clear();
        EXPECT_EQ(PasswordFileRead(path_, key_), c.password) << testing::PrintToString(c.bytes);
        EXPECT_EQ(key_, c.key) << testing::PrintToString(c.bytes);
        EXPECT_EQ(shown_, c.shown) << testing::PrintToString(c.bytes);
    }
}

TEST_F(PasswordFileTest, NoFileIsAnEmptyPasswordWithoutMessage) {
    key_ = 42;
    EXPECT_EQ(PasswordFileRead(path_, key_), "");
    // A missing folder counts like a missing file: no password, no message, and the key keeps its
    // value.
    EXPECT_EQ(PasswordFileRead(folder_.file("missing/DB.dat"), key_), "");
    EXPECT_EQ(key_, 42);
    EXPECT_EQ(shown_, Shown{});
}

// A directory in place of the file exists and cannot be read: never taken as no password.
TEST_F(PasswordFileTest, ADirectoryInPlaceOfTheFileIsAFailure) {
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(path_)));
    // Filled beforehand to show that a failed read empties it instead of leaving the old text.
    std::string password = "staré";
    EXPECT_EQ(ReadPasswordFile(path_, key_, password), EISDIR);
    EXPECT_EQ(password, "");
}

TEST_F(PasswordFileTest, AFailedWriteShowsTheSystemsErrorCode) {
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder_.file("dir.dat"))));
    // Holds key 1 and an empty password. The refused write must leave these bytes alone, as the
    // last check confirms. The refusal depends on running without root rights.
    WriteBytes(folder_.file("readonly.dat"), Ints({1, 1}));
    ASSERT_EQ(::chmod(folder_.file("readonly.dat").c_str(), 0444), 0);
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {folder_.file("missing/DB.dat"), ENOENT},
        {folder_.file("dir.dat"), EISDIR},
        {folder_.file("readonly.dat"), EACCES},
    };
    for (const auto& c : cases) {
        shown_.clear();
        EXPECT_FALSE(PasswordFileWrite(c.path, 1, "heslo"));
        // The whole message is the error number in decimal.
        EXPECT_EQ(shown_, Shown{std::to_string(c.error)}) << c.path;
    }
    EXPECT_EQ(ReadBytes(folder_.file("readonly.dat")), Ints({1, 1}));
}

// The suite's users read the password file as they read the database INI file.
TEST_F(PasswordFileTest, ANewFileGetsTheModeOfTheIniFileAnExistingOneKeepsItsMode) {
    const std::string ini = folder_.file("DB.ini");
    WriteBytes(ini, "[Databáze]\r\n"_cp);
    // Set explicitly so that the expected mode does not depend on the umask of the test run.
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    // The last argument names the file whose mode a new password file takes over.
    ASSERT_TRUE(PasswordFileWrite(path_, 3, "x", ini));
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A mode unlike the INI file's 0640, so that the second write shows the file's own mode being
    // kept.
    ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
    ASSERT_TRUE(PasswordFileWrite(path_, 3, "y"));
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(PasswordFileTest, ReadingInvertsWriting) {
    // Includes NUL, CR, LF and the bytes above 127, which would come back changed if the file were
    // handled as text or the characters as signed.
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte.push_back(static_cast<char>(c));
    const std::int32_t keys[] = {0, 1, -1, 255, 256, INT_MIN, INT_MAX, kDefaultPasswordKey, 123457};
    const std::string passwords[] = {
        "", "a", "heslo", "Příliš žluťoučký kůň"_cp, everyByte, std::string(5000, 'p')};
    for (std::int32_t key : keys) {
        for (const auto& password : passwords) {
            ASSERT_TRUE(PasswordFileWrite(path_, key, password));
            // 5 is not among the keys, so the comparison below holds only if the read has set the
            // key.
            key_ = 5;
            EXPECT_EQ(PasswordFileRead(path_, key_), password) << key;
            EXPECT_EQ(key_, key);
        }
    }
    EXPECT_EQ(shown_, Shown{});
}

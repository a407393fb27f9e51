// Saves on Windows: a whole new file or the old one, the file's attributes and hard links kept,
// nothing left beside it, and two writers at once both keep their keys.

#include "platform/AtomicFile.h"
#include "platform/InputFile.h"
#include "platform/ProfileFile.h"
#include "tests/support/Files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

using namespace dbs;
using namespace dbs::test;

namespace {

std::wstring Wide(const std::string& path) {
    return NativePath(path).wstring();
}

DWORD AttributesOf(const std::string& path) {
    return ::GetFileAttributesW(Wide(path).c_str());
}

BY_HANDLE_FILE_INFORMATION InformationOf(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    EXPECT_NE(::GetFileInformationByHandle(file, &info), 0) << path;
    ::CloseHandle(file);
    return info;
}

} // namespace

TEST(SaveOnWindows, ANewFileAppearsWholeAndNothingIsLeftBeside) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    EXPECT_EQ(WriteFileAtomically(path, "[S]\r\nA=1\r\n", NewFileAccess::OwnerOnly), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\n");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
}

TEST(SaveOnWindows, AReplacedFileKeepsItsAttributes) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "old");
    ASSERT_NE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
    EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
}

TEST(SaveOnWindows, AFileWithSeveralNamesIsWrittenInPlace) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    const std::string other = folder.file("other.ini");
    WriteBytes(path, "old contents");
    ASSERT_NE(::CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr), 0);
    const BY_HANDLE_FILE_INFORMATION before = InformationOf(path);
    EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ReadBytes(other), "new");
    const BY_HANDLE_FILE_INFORMATION after = InformationOf(path);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"DB.ini", "other.ini"}));
}

TEST(SaveOnWindows, ReadOnlyFilesDirectoriesAndDevicesAreRefused) {
    TempFolder folder;
    const std::string readOnly = folder.file("readonly.ini");
    WriteBytes(readOnly, "old");
    ASSERT_NE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_EQ(WriteFileAtomically(readOnly, "new", NewFileAccess::Everyone), EACCES);
    EXPECT_EQ(ReadBytes(readOnly), "old");
    ASSERT_NE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL), 0);

    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder.file("dir.ini"))));
    EXPECT_EQ(WriteFileAtomically(folder.file("dir.ini"), "new", NewFileAccess::Everyone), EISDIR);
    InputFile input;
    EXPECT_EQ(input.Open(folder.file("dir.ini")), EISDIR);
    // The console and the null device are no files: never opened for reading.
    EXPECT_EQ(input.Open("NUL"), kNotRegularFile);
    EXPECT_EQ(ProfileRead("NUL", "S", "A"), "");
}

TEST(SaveOnWindows, TwoWritersAtOnceBothKeepTheirKeys) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    constexpr int kRounds = 30;
    const auto writer = [&path](const std::string& key) {
        for (int i = 0; i < kRounds; ++i)
            EXPECT_EQ(ProfileWrite(path, "S", key + std::to_string(i), "x"), 0);
    };
    std::thread first(writer, "A");
    std::thread second(writer, "B");
    first.join();
    second.join();
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(ProfileRead(path, "S", "A" + std::to_string(i)), "x") << i;
        EXPECT_EQ(ProfileRead(path, "S", "B" + std::to_string(i)), "x") << i;
    }
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
}

TEST(SaveOnWindows, ACopyThatAKilledWriterLeftIsTheFilesContents) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=polov");
    const BY_HANDLE_FILE_INFORMATION info = InformationOf(path);
    const std::uint64_t index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // Process numbers of Windows are multiples of four below this one: no such writer runs.
    const std::string dead = ".DB.ini.dbsettings-4000000001-";
    WriteBytes(folder.file(dead + std::to_string(index) + ".copy"), "[S]\r\nA=1\r\n");
    WriteBytes(folder.file(dead + "7.tmp"), "[S]\r\nA=nov");
    // A copy of another file (another index) is none of this one's.
    WriteBytes(folder.file(dead + std::to_string(index + 1) + ".copy"), "[S]\r\nA=cizí\r\n");

    EXPECT_EQ(ProfileRead(path, "S", "A"), "1");
    EXPECT_EQ(ProfileWrite(path, "S", "B", "2"), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
}

// A save of the bytes the file has writes nothing: the same file (index) and the same time,
// also while a reader holds the file's lock.
TEST(SaveOnWindows, TheSameBytesAreNotWritten) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=1\r\n");
    std::filesystem::last_write_time(
        NativePath(path), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const BY_HANDLE_FILE_INFORMATION before = InformationOf(path);
    {
        InputFile reader;
        ASSERT_EQ(reader.Open(path), 0);
        EXPECT_EQ(WriteFileAtomically(path, "[S]\r\nA=1\r\n", NewFileAccess::Everyone), 0);
    }
    const BY_HANDLE_FILE_INFORMATION after = InformationOf(path);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(after.ftLastWriteTime.dwLowDateTime, before.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(after.ftLastWriteTime.dwHighDateTime, before.ftLastWriteTime.dwHighDateTime);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});

    ASSERT_EQ(WriteFileAtomically(path, "[S]\r\nA=2\r\n", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=2\r\n");
    EXPECT_NE(InformationOf(path).ftLastWriteTime.dwLowDateTime,
              before.ftLastWriteTime.dwLowDateTime);
}

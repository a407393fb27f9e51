// Saves on Windows: a whole new file or the old one, the file's attributes and hard links kept,
// nothing left beside it, and two writers at once both keep their keys.

#include "platform/AtomicFile.h"
#include "platform/ErrorText.h"
#include "platform/InputFile.h"
#include "platform/ProfileFile.h"
#include "platform/windows/Handle.h"
#include "tests/support/Files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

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

// A saved file and the lock file beside it, which stays for the next save.
const std::vector<std::string> kSaved = {".DB.ini.dbsettings.lock", "DB.ini"};

} // namespace

TEST(SaveOnWindows, ANewFileAppearsWholeAndNothingIsLeftBeside) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    EXPECT_EQ(WriteFileAtomically(path, "[S]\r\nA=1\r\n", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\n");
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

TEST(SaveOnWindows, AReplacedFileKeepsItsAttributes) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "old");
    ASSERT_NE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
    EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

TEST(SaveOnWindows, AFileWithSeveralNamesIsWrittenInPlace) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    const std::string other = folder.file("other.ini");
    WriteBytes(path, "old contents");
    ASSERT_NE(::CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr), 0);
    const BY_HANDLE_FILE_INFORMATION before = InformationOf(path);
    EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ReadBytes(other), "new");
    const BY_HANDLE_FILE_INFORMATION after = InformationOf(path);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(Entries(folder.path()),
              (std::vector<std::string>{".DB.ini.dbsettings.lock", "DB.ini", "other.ini"}));
}

TEST(SaveOnWindows, ReadOnlyFilesDirectoriesAndDevicesAreRefused) {
    TempFolder folder;
    const std::string readOnly = folder.file("readonly.ini");
    WriteBytes(readOnly, "old");
    ASSERT_NE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY), 0);
    EXPECT_EQ(WriteFileAtomically(readOnly, "new", NewFileAccess{}), EACCES);
    EXPECT_EQ(ReadBytes(readOnly), "old");
    ASSERT_NE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL), 0);

    ASSERT_TRUE(std::filesystem::create_directory(NativePath(folder.file("dir.ini"))));
    EXPECT_EQ(WriteFileAtomically(folder.file("dir.ini"), "new", NewFileAccess{}), EISDIR);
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
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

// The lock file cannot be removed while a save holds it, so a second writer can never lock a
// lock file of its own meanwhile: it waits, and both keep their keys.
TEST(SaveOnWindows, TheLockFileStaysWhileASaveHoldsIt) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=1\r\n");
    const std::wstring lock = Wide(folder.file(".DB.ini.dbsettings.lock"));
    DWORD removal = 0;
    std::thread second;
    // Called once to see whether the save changes anything, once under the writer's lock.
    const auto change = [&](const std::string& current) {
        if (::DeleteFileW(lock.c_str()) == 0)
            removal = ::GetLastError();
        if (!second.joinable()) {
            second = std::thread([&] { EXPECT_EQ(ProfileWrite(path, "S", "C", "3"), 0); });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return current + "B=2\r\n";
    };
    EXPECT_EQ(UpdateFile(path, change, NewFileAccess{}), 0);
    second.join();
    EXPECT_EQ(removal, DWORD(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(ProfileRead(path, "S", "B"), "2");
    EXPECT_EQ(ProfileRead(path, "S", "C"), "3");
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

TEST(SaveOnWindows, ACopyThatAKilledWriterLeftIsTheFilesContents) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=polov");
    const BY_HANDLE_FILE_INFORMATION info = InformationOf(path);
    const std::uint64_t index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // Another computer's writer, stopped in its save.
    const std::string dead = ".DB.ini.dbsettings-JINYPC-00c0ffee00c0ffee-";
    WriteBytes(folder.file(dead + std::to_string(index) + ".copy"), "[S]\r\nA=1\r\n");
    WriteBytes(folder.file(".DB.ini.dbsettings-JINYPC-00c0ffee00c0ffee.tmp"), "[S]\r\nA=nov");
    // Named as earlier versions named them, with this process's number: found under the lock,
    // it is a stopped writer's all the same, and no name of this save's meets it.
    WriteBytes(
        folder.file(".DB.ini.dbsettings-" + std::to_string(::GetCurrentProcessId()) + "-0.tmp"),
        "[S]\r\nA=nov");
    // A copy of another file (another index) is none of this one's.
    WriteBytes(folder.file(dead + std::to_string(index + 1) + ".copy"), "[S]\r\nA=cizí\r\n");

    EXPECT_EQ(ProfileRead(path, "S", "A"), "1");
    EXPECT_EQ(ProfileWrite(path, "S", "B", "2"), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(Entries(folder.path()), kSaved);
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
        EXPECT_EQ(WriteFileAtomically(path, "[S]\r\nA=1\r\n", NewFileAccess{}), 0);
    }
    const BY_HANDLE_FILE_INFORMATION after = InformationOf(path);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(after.ftLastWriteTime.dwLowDateTime, before.ftLastWriteTime.dwLowDateTime);
    EXPECT_EQ(after.ftLastWriteTime.dwHighDateTime, before.ftLastWriteTime.dwHighDateTime);
    // Neither a reader nor such a save makes a lock file.
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});

    ASSERT_EQ(WriteFileAtomically(path, "[S]\r\nA=2\r\n", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=2\r\n");
    EXPECT_NE(InformationOf(path).ftLastWriteTime.dwLowDateTime,
              before.ftLastWriteTime.dwLowDateTime);
}

namespace {

// The security descriptor of the file at path as SDDL: owner, group and DACL.
std::wstring SecurityOf(const std::string& path, SECURITY_INFORMATION info) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_EQ(::GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, info, nullptr, nullptr,
                                      nullptr, nullptr, &descriptor),
              DWORD(ERROR_SUCCESS))
        << path;
    wchar_t* text = nullptr;
    EXPECT_NE(::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                     info, &text, nullptr),
              0);
    std::wstring sddl = text != nullptr ? text : L"";
    ::LocalFree(text);
    ::LocalFree(descriptor);
    return sddl;
}

void SetSecurity(const std::string& path, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_NE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                                     &descriptor, nullptr),
              0);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_NE(::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted), 0);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_NE(::GetSecurityDescriptorControl(descriptor, &control, &revision), 0);
    const SECURITY_INFORMATION info =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                            : UNPROTECTED_DACL_SECURITY_INFORMATION);
    EXPECT_EQ(::SetNamedSecurityInfoW(const_cast<wchar_t*>(Wide(path).c_str()), SE_FILE_OBJECT,
                                      info, nullptr, nullptr, dacl, nullptr),
              DWORD(ERROR_SUCCESS))
        << path;
    ::LocalFree(descriptor);
}

// Opens the file as the suite's programs may: reading, sharing it with readers only.
HANDLE HoldAsTheSuite(const std::string& path) {
    return ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Whoever may read or write the file before a save may do so after it: the temporary file gets
// the old file's DACL (protected or not) before it takes the name. Wine keeps only what a Unix
// mode can say, so there the rules are those it gives a file.
TEST(SaveOnWindows, ASaveKeepsWhoMayReadAndWriteTheFile) {
    std::vector<const wchar_t*> ruleSets = {nullptr};
    if (!UnderWine())
        ruleSets.insert(
            ruleSets.end(),
            {L"D:P(A;;FA;;;WD)", L"D:P(A;;FA;;;BA)(A;;FR;;;BU)(A;;FA;;;SY)", L"D:(A;;FA;;;WD)"});
    for (const wchar_t* rules : ruleSets) {
        SCOPED_TRACE(std::filesystem::path(rules != nullptr ? rules : L"as made").string());
        TempFolder folder;
        const std::string path = folder.file("DB.ini");
        WriteBytes(path, "[S]\r\nA=1\r\n");
        if (rules != nullptr)
            SetSecurity(path, rules);
        const std::wstring before = SecurityOf(path, DACL_SECURITY_INFORMATION);
        ASSERT_EQ(ProfileWrite(path, "S", "A", "2"), 0);
        EXPECT_EQ(ReadBytes(path), "[S]\r\nA=2\r\n");
        EXPECT_EQ(SecurityOf(path, DACL_SECURITY_INFORMATION), before);
    }
}

// The suite's users read the password file as they read the database INI file beside it: a new
// one gets that file's rules; without it, what the folder gives (inherited, not protected).
TEST(SaveOnWindows, ANewFileGetsTheRulesOfItsModelOrOfItsFolder) {
    TempFolder folder;
    const std::string ini = folder.file("DB.ini");
    WriteBytes(ini, "[S]\r\n");
    if (!UnderWine())
        SetSecurity(ini, L"D:P(A;;FA;;;BA)(A;;FR;;;BU)(A;;FA;;;SY)");
    const std::string dat = folder.file("DB.dat");
    ASSERT_EQ(WriteFileAtomically(dat, "heslo", NewFileAccess{ini}), 0);
    EXPECT_EQ(SecurityOf(dat, DACL_SECURITY_INFORMATION),
              SecurityOf(ini, DACL_SECURITY_INFORMATION));

    const std::string shared = folder.file("shared");
    ASSERT_TRUE(std::filesystem::create_directory(NativePath(shared)));
    SetSecurity(shared, L"D:P(A;OICI;FA;;;BA)(A;OICI;FR;;;BU)(A;OICI;FA;;;SY)");
    const std::string fresh = shared + "\\DB.dat";
    ASSERT_EQ(WriteFileAtomically(fresh, "heslo", NewFileAccess{shared + "\\DB.ini"}), 0);
    // The folder's inheritable entries, marked as inherited (Windows) or as they are (Wine, which
    // keeps only what a Unix mode can say: the owner, SYSTEM and everyone).
    const std::wstring folderRules = SecurityOf(shared, DACL_SECURITY_INFORMATION);
    const auto inherited = [&folderRules](const std::wstring& mark) {
        std::wstring rules = folderRules;
        for (std::size_t at = 0; (at = rules.find(L";OICI;", at)) != std::wstring::npos;)
            rules.replace(at, 6, L";" + mark + L";");
        return rules;
    };
    const std::wstring rules = SecurityOf(fresh, DACL_SECURITY_INFORMATION);
    EXPECT_EQ(rules.rfind(L"D:P", 0), std::wstring::npos) << std::filesystem::path(rules);
    EXPECT_TRUE(rules == inherited(L"ID") || rules == inherited(L""))
        << std::filesystem::path(rules) << " from " << std::filesystem::path(folderRules);
}

// A file that the suite holds open against writing is asked for again, and the save goes on
// once the suite lets it go; one held all the time fails as in use, changing nothing and
// leaving nothing behind.
TEST(SaveOnWindows, AFileHeldOpenByAnotherProgramIsWaitedForThenRefusedAsInUse) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=1\r\n");
    {
        const Handle held(HoldAsTheSuite(path));
        ASSERT_TRUE(held.valid());
        EXPECT_EQ(ProfileWrite(path, "S", "A", "2"), kFileInUse);
        EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\n");
        EXPECT_EQ(Entries(folder.path()), kSaved);
        // What the error windows and the command line say of it.
        EXPECT_EQ(SystemErrorText(kFileInUse).rfind("32", 0), 0u) << SystemErrorText(kFileInUse);
    }
    Handle held(HoldAsTheSuite(path));
    std::thread suite([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.Reset();
    });
    EXPECT_EQ(ProfileWrite(path, "S", "A", "3"), 0);
    suite.join();
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=3\r\n");
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

// A suite folder deep enough that its files' paths pass MAX_PATH: saved and read like any other.
TEST(SaveOnWindows, PathsBeyondTheClassicLimitAreSavedAndRead) {
    TempFolder folder;
    std::string deep = folder.path();
    while (deep.size() < 300) {
        deep += "\\" + std::string(60, 'd');
        ASSERT_NE(::CreateDirectoryW((L"\\\\?\\" + Wide(deep)).c_str(), nullptr), 0) << deep.size();
    }
    const std::string path = deep + "\\DB.ini";
    ASSERT_GT(path.size(), std::size_t(MAX_PATH));
    ASSERT_EQ(ProfileWrite(path, "S", "A", "1"), 0);
    ASSERT_EQ(ProfileWrite(path, "S", "B", "2"), 0);
    EXPECT_EQ(ProfileRead(path, "S", "A"), "1");
    EXPECT_EQ(ProfileRead(path, "S", "B"), "2");
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path, bytes), 0);
    EXPECT_EQ(bytes, "[S]\r\nA=1\r\nB=2\r\n");
}

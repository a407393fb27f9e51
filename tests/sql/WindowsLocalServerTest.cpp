// The local server lookup on Windows: the service "MySQL" as the registry keeps it. Each test
// writes the key under a key of its own in HKEY_CURRENT_USER (the lookup reads it there while
// a root of a test is set) and removes it, so that none reads or starts the machine's server.

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ServiceImagePath.h"
#include "platform/windows/ServiceKey.h"
#include "sql/LocalServer.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// Points the service lookup at a temporary root, with its key under the current user, for each
// test. SetUp and TearDown both delete the key, so a test starts without one even if an earlier
// run was cut short before its TearDown.
class LocalServerOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveKey();
        SetServiceRoot(root_.path());
    }
    void TearDown() override {
        SetServiceRoot("");
        RemoveKey();
    }

    // The result is dropped because a missing key, the usual case in SetUp, also gives an error
    // code.
    static void RemoveKey() { (void)::RegDeleteTreeW(HKEY_CURRENT_USER, kTestServiceParentKey); }

    // Writes the command line as the service's ImagePath. A failed key creation returns from this
    // helper alone, as ASSERT_EQ does in a void function, and the test runs on.
    static void WriteImagePath(const std::string& imagePath, DWORD type = REG_SZ) {
        const std::wstring key = std::wstring(kTestServiceParentKey) + L"\\" + kServiceKey;
        HKEY service = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                    nullptr, &service, nullptr),
                  ERROR_SUCCESS);
        const std::wstring value = NativePath(imagePath).wstring();
        // The size is in bytes and counts the closing null: 10 characters of two bytes give (10 +
        // 1) * 2 = 22.
        EXPECT_EQ(::RegSetValueExW(service, L"ImagePath", 0, type,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   DWORD((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        ::RegCloseKey(service);
    }

    // A file under the root, its folders made as needed.
    std::string Put(const std::string& path, const std::string& bytes = "MZ") {
        const std::string full = Under(path);
        std::filesystem::create_directories(NativePath(full).parent_path());
        WriteBytes(full, bytes);
        return full;
    }
    std::string Under(const std::string& path) const { return root_.path() + "\\" + path; }

    TempFolder root_;
};

TEST_F(LocalServerOnWindows, NoServiceLeavesEverythingEmpty) {
    EXPECT_EQ(LocalServerImagePath(), "");
    // Starts with filled fields, so the empty results below show that old values are cleared and
    // not left standing.
    TLokalniSQLServer server{"x", "x", "x", "x", "x", 1};
    std::string msg = "untouched";
    EXPECT_EQ(LocalServerStart(server, msg), kServerProgramMissing);
    EXPECT_EQ(msg, "MySQLd.exe =  - not exist...");
    EXPECT_EQ(server.ServerExe, "");
    EXPECT_EQ(server.IniPath, "");
}

TEST_F(LocalServerOnWindows, FindsTheWholeInstallationFromTheImagePath) {
    const std::string folder = "MySQL\\MySQL Server 5.0";
    const std::string server = Put(folder + "\\bin\\mysqld-nt.exe");
    const std::string dump = Put(folder + "\\bin\\mysqldump.exe");
    std::filesystem::create_directories(NativePath(Under("data")));
    const std::string options =
        Put(folder + "\\my.ini", "[mysqld]\r\nport=3307\r\ndatadir=" + Under("data") + "\r\n");
    // A second option file with another port: the 3307 expected below shows that this one did not
    // win.
    Put("Windows\\my.ini", "[mysqld]\r\nport=3308\r\n");
    // Quoted because the folder names hold spaces, and without .exe, so the lookup has to split
    // off the arguments and complete the file name itself.
    const std::string imagePath =
        "\"" + Under(folder + "\\bin\\mysqld-nt") + "\" --defaults-file=\"" + options + "\" MySQL";
    WriteImagePath(imagePath);

    EXPECT_EQ(LocalServerImagePath(), imagePath);
    TLokalniSQLServer found;
    LocalServerFind(found);
    EXPECT_EQ(found.ServerExe, server); // the suffix .exe added
    EXPECT_EQ(found.DumpExe, dump);
    EXPECT_EQ(found.IniPath, options); // the parent folder before the Windows directory
    // Two levels above bin: the parent of "MySQL Server 5.0", not that folder itself.
    EXPECT_EQ(found.BaseDir, Under("MySQL"));
    EXPECT_EQ(found.DataDir, Under("data"));
    EXPECT_EQ(found.ServerPort, 3307);
}

TEST_F(LocalServerOnWindows, TheWindowsDirectoryHoldsTheLastOptionFile) {
    Put("db\\bin\\mysqld.exe");
    const std::string options = Put("Windows\\my.ini", "[mysqld]\r\nport = 3310\r\n");
    WriteImagePath(Under("db\\bin\\mysqld.exe"));
    // The Windows directory follows the test's root too, so the machine's own my.ini stays out of
    // the lookup.
    EXPECT_EQ(WindowsDirectory(), Under("Windows"));
    TLokalniSQLServer found;
    LocalServerFind(found);
    EXPECT_EQ(found.ServerExe, Under("db\\bin\\mysqld.exe"));
    EXPECT_EQ(found.IniPath, options);
    EXPECT_EQ(found.ServerPort, 3310);
}

TEST_F(LocalServerOnWindows, AnExpandableImagePathHasItsVariablesExpanded) {
    const std::string server = Put("mysql\\bin\\mysqld.exe");
    ASSERT_NE(::SetEnvironmentVariableW(L"DBS_TEST_ROOT", NativePath(root_.path()).c_str()), 0);
    // REG_EXPAND_SZ marks the value as holding variables; the expansion needs the one that the
    // line above has set in this process's environment.
    WriteImagePath("\"%DBS_TEST_ROOT%\\mysql\\bin\\mysqld.exe\" --standalone", REG_EXPAND_SZ);
    EXPECT_EQ(LocalServerImagePath(), "\"" + server + "\" --standalone");
    TLokalniSQLServer found;
    EXPECT_EQ(LocalServerProgramPath(found), server);
}

// The suite's WinExec of the server program: started hidden, not waited for.
TEST_F(LocalServerOnWindows, TheServerProgramIsStarted) {
    const std::string server = Put("My SQL\\bin\\mysqld.exe");
    // Put has already left a two-byte file here to make the folders, and copy_file would throw on
    // it without overwrite_existing.
    std::filesystem::copy_file(NativePath(NormalizePath(DBS_START_MARKER)), NativePath(server),
                               std::filesystem::copy_options::overwrite_existing);
    WriteImagePath("\"" + server + "\" --standalone");
    TLokalniSQLServer found;
    std::string msg = "untouched";
    EXPECT_EQ(LocalServerStart(found, msg), kServerStartRequested);
    EXPECT_EQ(msg, "untouched");
    const std::string marker = server + ".started";
    // The start does not wait for the program, so the marker is polled: 200 rounds of 50 ms give
    // it about 10 seconds.
    for (int i = 0; i < 200 && !FileExists(marker); ++i)
        ::Sleep(50);
    EXPECT_TRUE(FileExists(marker));
}

} // namespace

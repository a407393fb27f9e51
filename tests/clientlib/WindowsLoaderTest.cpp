// The client library loader on Windows (LoadLibrary, GetProcAddress, FreeLibrary) with the
// stand-in DLL that the tests build: loaded by path, refused when it lacks an entry point that
// the layer calls, and found as libmySQL.dll in the program's folder.

#include "clientlib/ClientLibraryFile.h"
#include "clientlib/mysql.h"
#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// The build's paths come with slashes; LoadLibrary wants backslashes.
std::string Native(const char* path) {
    return NormalizePath(path);
}

class LoaderOnWindows : public ::testing::Test {
protected:
    void TearDown() override { FreeClientLibrary(); }
};

TEST_F(LoaderOnWindows, LoadsTheLibraryOfAPathAndBindsEveryEntryPoint) {
    EXPECT_EQ(LoadClientLibrary(Native(DBS_STANDIN_LIBRARY).c_str()), ClientLibraryComplete);
    EXPECT_NE(ClientLibraryHandle, nullptr);
    EXPECT_NE(dbs::mysql_init, nullptr);
    EXPECT_NE(dbs::mysql_real_connect, nullptr);
    FreeClientLibrary();
    EXPECT_EQ(ClientLibraryHandle, nullptr);
    EXPECT_EQ(dbs::mysql_init, nullptr);
    EXPECT_EQ(ClientLibraryStatus, ClientLibraryNotLoaded);
}

TEST_F(LoaderOnWindows, MissingEntryPointsAreTold) {
    // Three that the layer never calls: kept, with the status that says so.
    EXPECT_EQ(LoadClientLibrary(Native(DBS_STANDIN_PARTIAL_LIBRARY).c_str()),
              ClientLibraryEntryPointMissing);
    EXPECT_NE(ClientLibraryHandle, nullptr);
    // One that the layer calls: no client library at all.
    EXPECT_EQ(LoadClientLibrary(Native(DBS_STANDIN_UNUSABLE_LIBRARY).c_str()),
              ClientLibraryLoadFailed);
    EXPECT_EQ(ClientLibraryHandle, nullptr);
    EXPECT_EQ(LoadClientLibrary("C:\\nowhere\\libmySQL.dll"), ClientLibraryLoadFailed);
}

TEST_F(LoaderOnWindows, TheDefaultIsLibmySQLDllBesideTheProgram) {
    const std::optional<std::string> program = ExecutablePath();
    ASSERT_TRUE(program.has_value());
    const std::string beside = SiblingPath(*program, kClientLibraryFileName);
    ASSERT_EQ(std::string(kClientLibraryFileName), "libmySQL.dll");
    std::filesystem::remove(NativePath(beside));
    EXPECT_EQ(LoadClientLibrary(nullptr), ClientLibraryLoadFailed);

    std::filesystem::copy_file(NativePath(Native(DBS_STANDIN_LIBRARY)), NativePath(beside));
    EXPECT_EQ(LoadClientLibrary(nullptr), ClientLibraryComplete);
    FreeClientLibrary();
    std::filesystem::remove(NativePath(beside));
}

} // namespace

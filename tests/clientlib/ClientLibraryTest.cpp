#include "clientlib/mysql.h"

#include "platform/DynamicLibrary.h"
#include "tests/support/Files.h"
#include "tests/support/standin/StandIn.h"

#include <QProcess>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

using Names = std::vector<std::string>;

// The list macro applies DBS_NAME to each entry, so the names come in the list's order.
// NullBindings walks the same list, which is why the two results compare equal when every binding
// is null.
Names AllEntryPoints() {
    Names names;
#define DBS_NAME(name) names.push_back(#name);
    DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_NAME)
#undef DBS_NAME
    return names;
}

// The bindings that are null, in their order of declaration.
Names NullBindings() {
    Names names;
#define DBS_NULL_BINDING(name)                                                                     \
    if (dbs::name == nullptr)                                                                      \
        names.push_back(#name);
    DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_NULL_BINDING)
#undef DBS_NULL_BINDING
    return names;
}

bool IsLoaded(const char* path) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, but that handle is
    // one more reference. Without the dlclose below, this check would itself keep the library
    // loaded and spoil later checks.
    void* library = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr)
        ::dlclose(library);
    return library != nullptr;
}

// Calls of an entry point as the stand-in that is loaded now counted them.
int StandInCalls(const char* entryPoint) {
    // The counter is looked up in the library behind the handle, so it tells of this load only.
    // The result -1 means that there is no counter, as distinct from 0 calls.
    auto* count = reinterpret_cast<decltype(&StandInCallCount)>(
        LibrarySymbol(ClientLibraryHandle, "StandInCallCount"));
    return count != nullptr ? count(entryPoint) : -1;
}

class ClientLibrary : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the next test starts with status 0 and null bindings.
    void TearDown() override { FreeClientLibrary(); }
};

TEST_F(ClientLibrary, BindsEveryEntryPointOfACompleteLibrary) {
    // Pins the length of the list: adding or removing an entry point means changing this number
    // too. An empty list would otherwise satisfy the check for null bindings below.
    EXPECT_EQ(AllEntryPoints().size(), 58u);
    ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_LIBRARY), 3);
    EXPECT_EQ(ClientLibraryStatus, 3);
    EXPECT_NE(ClientLibraryHandle, nullptr);
    EXPECT_EQ(NullBindings(), Names{});
    // The bindings lead into the loaded library.
    MYSQL* connection = dbs::mysql_init(nullptr);
    ASSERT_NE(connection, nullptr);
    EXPECT_STREQ(dbs::mysql_get_host_info(connection), "Localhost via stand-in");
    dbs::mysql_close(connection);
    EXPECT_EQ(StandInCalls("mysql_init"), 1);
    EXPECT_EQ(StandInCalls("mysql_close"), 1);
}

TEST_F(ClientLibrary, MissingEntryPointsLeaveOnlyTheirBindingsNull) {
    ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_PARTIAL_LIBRARY), 2);
    EXPECT_NE(ClientLibraryHandle, nullptr);
    // The vectors are compared element by element, so these names must stand in the order of the
    // list.
    EXPECT_EQ(NullBindings(), (Names{"mysql_odbc_escape_string", "myodbc_remove_escape",
                                     "mysql_set_character_set"}));
    EXPECT_TRUE(IsLoaded(DBS_STANDIN_PARTIAL_LIBRARY));
}

TEST_F(ClientLibrary, LibraryWithoutACalledEntryPointCountsAsNoLibrary) {
    // The status is 1, as if the file did not exist, and the last check shows that the refused
    // library does not stay in the process.
    EXPECT_EQ(LoadClientLibrary(DBS_STANDIN_UNUSABLE_LIBRARY), 1);
    EXPECT_EQ(ClientLibraryHandle, nullptr);
    EXPECT_EQ(NullBindings(), AllEntryPoints());
    EXPECT_FALSE(IsLoaded(DBS_STANDIN_UNUSABLE_LIBRARY));
}

TEST_F(ClientLibrary, NoLibraryLeavesEveryBindingNull) {
    // dlopen takes a name with a slash as a path and searches for one without, so both ways of
    // failing are tried.
    for (const char* name : {"/nonexistent/libmysqlclient.so", "libdbs-no-such-client.so"}) {
        EXPECT_EQ(LoadClientLibrary(name), 1) << name;
        EXPECT_EQ(ClientLibraryStatus, 1);
        EXPECT_EQ(ClientLibraryHandle, nullptr);
        EXPECT_EQ(NullBindings(), AllEntryPoints());
    }
}

TEST_F(ClientLibrary, LoadingAgainUnloadsTheFirstLibrary) {
    ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_LIBRARY), 3);
    // Leaves a count of 1 in the first load, so that the 0 found further down proves a fresh copy.
    dbs::mysql_close(dbs::mysql_init(nullptr));
    ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_PARTIAL_LIBRARY), 2);
    EXPECT_FALSE(IsLoaded(DBS_STANDIN_LIBRARY));
    // Loaded afresh: the counts of the first load are gone with it.
    ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_LIBRARY), 3);
    EXPECT_FALSE(IsLoaded(DBS_STANDIN_PARTIAL_LIBRARY));
    EXPECT_EQ(StandInCalls("mysql_init"), 0);
    // A failed load after a good one leaves nothing of the good one behind.
    EXPECT_EQ(LoadClientLibrary("/nonexistent/libmysqlclient.so"), 1);
    EXPECT_FALSE(IsLoaded(DBS_STANDIN_LIBRARY));
    EXPECT_EQ(NullBindings(), AllEntryPoints());
}

TEST_F(ClientLibrary, FreeUnloadsAndResets) {
    FreeClientLibrary(); // nothing loaded: nothing to do
    EXPECT_EQ(ClientLibraryHandle, nullptr);
    EXPECT_EQ(ClientLibraryStatus, 0);
    ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_LIBRARY), 3);
    FreeClientLibrary();
    EXPECT_EQ(ClientLibraryHandle, nullptr);
    EXPECT_EQ(ClientLibraryStatus, 0);
    EXPECT_EQ(NullBindings(), AllEntryPoints());
    EXPECT_FALSE(IsLoaded(DBS_STANDIN_LIBRARY));
    FreeClientLibrary();
    EXPECT_EQ(ClientLibraryStatus, 0);
}

TEST_F(ClientLibrary, ModuleLoadsOnFirstNeedAndUnloadsAtEnd) {
    LoadClientLibraryWhenNeeded(); // no module: nothing asked for it
    EXPECT_EQ(ClientLibraryStatus, 0);
    {
        ClientLibraryModule module;
        EXPECT_EQ(ClientLibraryStatus, 0);
        LoadClientLibraryWhenNeeded();
        // Any status but 0 will do: a load that was tried and failed gives 1, so the test needs no
        // client library on the machine.
        EXPECT_NE(ClientLibraryStatus, 0);
    }
    // The module's destructor has run at the closing brace and brought the status back to 0.
    EXPECT_EQ(ClientLibraryStatus, 0);
    EXPECT_EQ(ClientLibraryHandle, nullptr);
}

// The names that Debian's MariaDB Connector/C lacks: none of them is ever called.
const Names kMissingFromConnectorC{"mysql_connect", "mysql_create_db", "mysql_drop_db",
                                   "mysql_odbc_escape_string", "myodbc_remove_escape"};

TEST_F(ClientLibrary, DefaultNamesFindTheSystemsClientLibrary) {
    // A null name asks for the default names. The status is 2, not 3, because of the five names
    // above.
    ASSERT_EQ(LoadClientLibrary(nullptr), 2);
    EXPECT_EQ(NullBindings(), kMissingFromConnectorC);
    ASSERT_NE(dbs::mysql_get_client_info, nullptr);
    EXPECT_STRNE(dbs::mysql_get_client_info(), "");
}

// What the probe program reported about its start.
struct ProbeReport {
    // Stays -1 when the probe prints fewer than three lines, so a failed start cannot pass for a
    // real status.
    int status = -1;
    std::string file;
    std::string clientInfo;
};

// The probe is copied so that the given folder becomes its program folder; a library to be found
// there must be in place before the call. The checks here are EXPECT because ASSERT returns
// without a value.
ProbeReport RunProbeIn(const TempFolder& programFolder) {
    const std::string probe = programFolder.file("probe");
    std::filesystem::copy_file(DBS_CLIENT_LIBRARY_PROBE, probe);
    QProcess process;
    process.start(QString::fromStdString(probe), {});
    EXPECT_TRUE(process.waitForFinished(30000));
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    ProbeReport report;
    if (lines.size() >= 3)
        report = {lines[0].toInt(), lines[1].toStdString(), lines[2].toStdString()};
    return report;
}

TEST(ClientLibraryStart, ProgramFolderComesBeforeTheSystemsSearch) {
    TempFolder folder;
    ASSERT_EQ(::symlink(DBS_MARIADB_CLIENT_LIBRARY, folder.file("libmysqlclient.so").c_str()), 0);
    const ProbeReport report = RunProbeIn(folder);
    EXPECT_EQ(report.status, 2);
    // The path of the link itself, not of its target, shows that the folder's entry was the one
    // loaded.
    EXPECT_EQ(report.file, folder.file("libmysqlclient.so"));
    EXPECT_FALSE(report.clientInfo.empty());
}

TEST(ClientLibraryStart, WithoutOneInTheProgramFolderTheSystemsIsLoaded) {
    TempFolder folder;
    const ProbeReport report = RunProbeIn(folder);
    EXPECT_EQ(report.status, 2);
    // canonical resolves links, so the build's path must itself be free of them to compare equal.
    EXPECT_EQ(std::filesystem::canonical(report.file), DBS_MARIADB_CLIENT_LIBRARY);
}

TEST(ClientLibraryStart, UnusableLibraryInTheProgramFolderIsPassedOver) {
    TempFolder folder;
    ASSERT_EQ(::symlink(DBS_STANDIN_UNUSABLE_LIBRARY, folder.file("libmysqlclient.so").c_str()), 0);
    const ProbeReport report = RunProbeIn(folder);
    // Status 2 belongs to the system's library; had the search ended at the unusable one, it would
    // be 1.
    EXPECT_EQ(report.status, 2);
    EXPECT_EQ(std::filesystem::canonical(report.file), DBS_MARIADB_CLIENT_LIBRARY);
}

} // namespace

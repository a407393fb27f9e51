// Connecting, opening and closing against the stand-in client library: what a real server
// cannot be made to do on demand.

#include "platform/Cp1250Literal.h"
#include "sql/Connection.h"
#include "sql/OpenClose.h"
#include "sql/Progress.h"

#include "tests/support/Files.h"
#include "tests/support/ServiceRoot.h"
#include "tests/support/standin/StandInControl.h"

#include <gtest/gtest.h>
#include <memory>

using namespace dbs;
using namespace dbs::test;

namespace {

const std::string kAccessDenied = "Access denied for user 'u'@'localhost' (using password: YES)";

class ConnectionStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadClientLibrary(DBS_STANDIN_LIBRARY), ClientLibraryComplete);
        // Comes after the load, because the counts and planned failures belong to the library;
        // without it they could carry over from an earlier test.
        STANDIN(StandInReset)();
    }
    void TearDown() override { FreeClientLibrary(); }

    // Counts since the last reset, so a test that resets midway sees just the later calls.
    int Calls(const char* entryPoint) { return STANDIN(StandInCallCount)(entryPoint); }
    // Uses an address of this machine, which allows the search for a local server when nothing
    // answers.
    std::int32_t Open(const std::string& database = "db") {
        return SQLOpen(*record_, "127.0.0.1", "u", "p", database, 3306, msg_);
    }

    // Holds no server program until a test installs one.
    ServiceRoot machine_;
    std::unique_ptr<TSQL> record_ = std::make_unique<TSQL>();
    std::string msg_;
};

TEST_F(ConnectionStandIn, NoClientLibraryCallsNothingAndStartsNoServer) {
    // A program is installed so that an empty ServerExe below proves the lookup was skipped, not
    // that it found nothing.
    machine_.InstallServerProgram("exit 0");
    FreeClientLibrary(); // every binding is null now: a call would crash
    EXPECT_EQ(SQLConnect(*record_, "h", "u", "p", "db", 3306, msg_), 100);
    EXPECT_EQ(msg_, "Dynamická knihovna LIBMYSQL.DLL nenalezena..."_cp.str());
    EXPECT_EQ(Open(), 100);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
    EXPECT_EQ(record_->Active.Database, "");
    EXPECT_EQ(record_->LocalServer.ServerExe, ""); // never looked up
}

// A refused login is never tried again: with the server's max_password_errors each attempt
// would count against the account.
TEST_F(ConnectionStandIn, RefusedLoginIsTriedOnceAndStartsNoServer) {
    machine_.InstallServerProgram("exit 0");
    // A count of -1 makes every call fail, while a positive one fails that many calls and then
    // lets them succeed.
    STANDIN(StandInFailCalls)("mysql_real_connect", -1, 1045, kAccessDenied.c_str());
    EXPECT_EQ(Open(), 4);
    EXPECT_EQ(msg_, kAccessDenied);
    EXPECT_EQ(record_->LocalServer.ServerExe, ""); // never looked up
    EXPECT_EQ(record_->LocalServerReport.Start, TSQLLocalServerReport::Outcome::NotTried);
    EXPECT_EQ(record_->LastFailure.Error, 1045u);
    EXPECT_EQ(Calls("mysql_real_connect"), 1);
    // One handle made and one closed: the failed attempt releases its own.
    EXPECT_EQ(Calls("mysql_init"), 1);
    EXPECT_EQ(Calls("mysql_close"), 1);
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 0);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
    EXPECT_EQ(record_->Active.Database, "");
}

// Only a host of this machine may lead to its local server.
TEST_F(ConnectionStandIn, NoServerAnsweringElsewhereStartsNoServer) {
    machine_.InstallServerProgram("exit 0");
    STANDIN(StandInFailCalls)("mysql_real_connect", -1, 2003, "Can't connect");
    EXPECT_EQ(SQLConnect(*record_, "db.example", "u", "p", "db", 3306, msg_), 4);
    EXPECT_EQ(Calls("mysql_real_connect"), 1);
    EXPECT_EQ(record_->LocalServer.ServerExe, "");
}

TEST_F(ConnectionStandIn, NoServerAnsweringHereStartsTheLocalServerAndRetriesOnFreshHandles) {
    const std::string program = machine_.InstallServerProgram("exit 0");
    // The first attempt fails and starts the server, the first retry fails too, and the second
    // connects. That gives three attempts, three handles and, after the success alone, six
    // character set statements.
    STANDIN(StandInFailCalls)("mysql_real_connect", 2, 2003, "Can't connect");
    EXPECT_EQ(SQLConnect(*record_, "127.0.0.1", "u", "p", "db", 3306, msg_), 0);
    EXPECT_EQ(msg_, "Can't connect"); // written when the first attempt failed
    EXPECT_EQ(record_->LocalServer.ServerExe, program);
    EXPECT_EQ(record_->LocalServerReport.Start, TSQLLocalServerReport::Outcome::Started);
    EXPECT_EQ(Calls("mysql_real_connect"), 3);
    EXPECT_EQ(Calls("mysql_init"), 3);
    EXPECT_EQ(STANDIN(StandInMostOpenHandles)(), 1); // each released before the next was made
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 1);
    EXPECT_EQ(STANDIN(StandInReusedHandles)(), 0);
    EXPECT_NE(record_->ConnectionHandle, nullptr);
    EXPECT_EQ(Calls("mysql_query"), 6);
    // SQLConnect was used without SQLOpen, so the test releases the handle directly.
    EXPECT_TRUE(CloseConnectionHandle(*record_));
}

TEST_F(ConnectionStandIn, NoServerProgramGivesItsCodeWithTheAttemptsText) {
    STANDIN(StandInFailCalls)("mysql_real_connect", -1, 2003, "Can't connect");
    // Code 1 stands for a missing local server program, as opposed to 4 for an attempt that failed
    // without that search.
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(msg_, "Can't connect"); // not the lookup's own message
    EXPECT_EQ(record_->LocalServerReport.Start, TSQLLocalServerReport::Outcome::NotInstalled);
    EXPECT_EQ(Calls("mysql_real_connect"), 1);
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 0);
}

TEST_F(ConnectionStandIn, TextsArePassedAsTheyStandAndTheSocketAsNull) {
    EXPECT_EQ(SQLOpen(*record_, " 127.0.0.1 ", " u ", " p ", " db ", 3307, msg_), 0);
    // The brackets make the outer blanks visible. The last field is the socket, where null leaves
    // the choice to the client library.
    EXPECT_STREQ(STANDIN(StandInLastConnect)(), "[ 127.0.0.1 ]|[ u ]|[ p ]|[ db ]|3307|null");
    EXPECT_EQ(record_->Requested.Host, " 127.0.0.1 ");
    EXPECT_EQ(record_->Active.User, " u ");
    EXPECT_EQ(SQLClose(*record_), 0);
    EXPECT_EQ(SQLOpen(*record_, "", "", "", "db", 0, msg_), 0);
    // Empty texts reach the library as empty strings, not as null.
    EXPECT_STREQ(STANDIN(StandInLastConnect)(), "[]|[]|[]|[db]|0|null");
    EXPECT_EQ(SQLClose(*record_), 0);
}

TEST_F(ConnectionStandIn, SixCharacterSetStatementsAfterConnecting) {
    EXPECT_EQ(Open(), 0);
    // The order matters: SET CHARACTER SET gives the connection the database's character set and
    // collation, so the statements for those two must follow it.
    EXPECT_STREQ(STANDIN(StandInQueries)(), "SET NAMES cp1250\n"
                                            "SET CHARACTER SET cp1250\n"
                                            "SET CHARACTER_SET_CLIENT=cp1250\n"
                                            "SET CHARACTER_SET_CONNECTION=cp1250\n"
                                            "SET CHARACTER_SET_RESULTS=cp1250\n"
                                            "SET COLLATION_CONNECTION=cp1250_general_ci\n");
    EXPECT_EQ(Calls("mysql_real_connect"), 1); // no server lookup, no retry
    EXPECT_EQ(record_->LocalServer.ServerExe, "");
    EXPECT_EQ(SQLClose(*record_), 0);
}

TEST_F(ConnectionStandIn, FailedStatementsSetTheirBitsAndKeepTheirValues) {
    EXPECT_EQ(Open(), 0);
    STANDIN(StandInFailQueriesContaining)("CHARACTER_SET_CONNECTION=");
    STANDIN(StandInFailQueriesContaining)("CHARACTER_SET_RESULTS=");
    // Distinct old values show afterwards which parts were replaced and which were kept.
    record_->Charsets = {"a", "b", "c", "d", "e", "f"};
    const TSQLKodovaniCestiny wanted{"n", "cs", "cl", "co", "r", "col"};
    // Each statement has one bit, in the order they are sent: 1, 2, 4, 8, 16, 32. The connection
    // and the results failed, so 8 + 16 = 24.
    EXPECT_EQ(SQLSetCharsets(*record_, wanted), 24);
    EXPECT_EQ(record_->Charsets.Names, "n");
    EXPECT_EQ(record_->Charsets.CharacterSet, "cs");
    EXPECT_EQ(record_->Charsets.Client, "cl");
    EXPECT_EQ(record_->Charsets.Connection, "d");
    EXPECT_EQ(record_->Charsets.Results, "e");
    EXPECT_EQ(record_->Charsets.Collation, "col");

    STANDIN(StandInReset)();
    // An empty part sends no statement and counts as no failure.
    EXPECT_EQ(SQLSetCharsets(*record_, TSQLKodovaniCestiny{}), 0);
    EXPECT_EQ(Calls("mysql_query"), 0);
    EXPECT_EQ(SQLClose(*record_), 0);
}

TEST_F(ConnectionStandIn, FailedStatementsDoNotFailTheConnection) {
    // All six statements contain this text, so all of them fail. The connection still succeeds and
    // the record still names cp1250, so those values do not prove that the server accepted them.
    STANDIN(StandInFailQueriesContaining)("SET");
    EXPECT_EQ(SQLConnect(*record_, "h", "u", "p", "db", 3306, msg_), 0);
    EXPECT_EQ(record_->Charsets.Names, "cp1250");
    EXPECT_EQ(record_->Charsets.Collation, "cp1250_general_ci");
    EXPECT_TRUE(CloseConnectionHandle(*record_));
}

TEST_F(ConnectionStandIn, AttachTriesUpToSixTimes) {
    struct Case {
        int failures; // of mysql_select_db, < 0: all
        int calls;
        std::int32_t code;
    };
    // The selection is called once more after its first success, within a limit of six. No failure
    // gives 1 + 1 calls, three give 3 + 1 + 1, and five give 5 + 1, where the sixth call still
    // succeeds. When all six fail, the code is 1.
    for (const Case c : {Case{0, 2, 0}, Case{3, 5, 0}, Case{5, 6, 0}, Case{-1, 6, 1}}) {
        TSQL record;
        ASSERT_EQ(SQLConnect(record, "h", "u", "p", "db", 3306, msg_), 0);
        // Filled in by hand so that the clearing after a failed attach can be seen.
        record.Active = {"h", "u", "p", "db", 3306};
        // Drops the calls made while connecting, so the counts below belong to SQLAttach alone;
        // the open connection stays usable.
        STANDIN(StandInReset)();
        STANDIN(StandInFailCalls)("mysql_select_db", c.failures, 1049, "Unknown database 'db'");
        std::string msg = "untouched";
        EXPECT_EQ(SQLAttach(record, "db", msg), c.code) << c.failures;
        EXPECT_EQ(Calls("mysql_select_db"), c.calls) << c.failures;
        if (c.code == 0) {
            EXPECT_EQ(msg, "untouched");
            EXPECT_TRUE(CloseConnectionHandle(record));
            continue;
        }
        EXPECT_EQ(msg, "Unknown database 'db'");
        EXPECT_EQ(record.Active.Host + record.Active.User + record.Active.Password +
                      record.Active.Database,
                  "");
        // The port survives the clearing of the four texts.
        EXPECT_EQ(record.Active.Port, 3306);
        EXPECT_EQ(record.ConnectionHandle, nullptr);
        EXPECT_EQ(Calls("mysql_close"), 1);
    }
}

TEST_F(ConnectionStandIn, OpenGivesAttachFailuresAs101) {
    STANDIN(StandInFailCalls)("mysql_select_db", -1, 1049, "Unknown database 'db'");
    // The 1 from SQLAttach becomes 101, which keeps it apart from the 1 for a missing server
    // program.
    EXPECT_EQ(Open(), 101);
    EXPECT_EQ(msg_, "Unknown database 'db'");
    EXPECT_EQ(record_->Active.Database, "");
    // The lists are not there after a failed open; a successful one creates them empty.
    EXPECT_FALSE(record_->RefList.has_value());
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 0);
}

TEST_F(ConnectionStandIn, HostInformationIsCutAtItsFirstBlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1 via TCP/IP", "127.0.0.1"},
        {"Localhost via UNIX socket", "Localhost"},
        {"db.example", "db.example"},
        {" leading", ""},
        {"", ""},
    };
    for (const auto& [info, host] : cases) {
        STANDIN(StandInSetHostInfo)(info);
        EXPECT_EQ(Open(), 0);
        EXPECT_EQ(record_->Active.Host, host) << info;
        EXPECT_EQ(SQLClose(*record_), 0);
    }
}

TEST_F(ConnectionStandIn, OpenRecordHasEmptyListsAndMessageUntouched) {
    // Leftovers of an earlier use, which opening must set back to zero.
    record_->AuxValue = 7;
    record_->RefCount = 7;
    msg_ = "untouched";
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(msg_, "untouched");
    EXPECT_TRUE(record_->ShowBusyCursor);
    EXPECT_EQ(record_->Active.Database, "db");
    EXPECT_EQ(record_->Active.Password, "p");
    EXPECT_EQ(record_->Active.Port, 3306);
    // A missing list must end the test here, since reading an empty optional is undefined.
    ASSERT_TRUE(record_->RefList.has_value());
    ASSERT_TRUE(record_->BlockList.has_value());
    EXPECT_TRUE(record_->RefList->empty());
    EXPECT_TRUE(record_->BlockList->empty());
    EXPECT_EQ(record_->AuxValue, 0);
    EXPECT_EQ(record_->RefCount, 0);

    int pointee = 0;
    record_->RefList->push_back(&pointee);
    record_->BlockList->push_back(std::make_unique<TSQLBlok>());
    // Must agree with the one entry in RefList, or the close would report a failure.
    record_->RefCount = 1;
    record_->ResultHandle = reinterpret_cast<MYSQL_RES*>(&pointee); // the stand-in frees nothing
    EXPECT_EQ(SQLClose(*record_), 0);
    EXPECT_FALSE(record_->RefList.has_value());
    EXPECT_FALSE(record_->BlockList.has_value());
    EXPECT_EQ(record_->ResultHandle, nullptr);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
    EXPECT_EQ(record_->Active.Database, "");
    EXPECT_EQ(record_->Active.Port, 3306);
    EXPECT_EQ(Calls("mysql_free_result"), 1);
}

TEST_F(ConnectionStandIn, EmptyDatabaseLeavesTheOpenOneOpen) {
    EXPECT_EQ(Open("first"), 0);
    STANDIN(StandInReset)();
    // The empty name is refused before the open connection is touched. Requested already holds the
    // new values by then, while Active still describes the first connection.
    EXPECT_EQ(SQLOpen(*record_, "h2", "u2", "p2", "", 3307, msg_), 11);
    EXPECT_EQ(msg_, "DB=\"\"");
    EXPECT_EQ(record_->Requested.Host, "h2");
    EXPECT_EQ(record_->Requested.Port, 3307);
    EXPECT_EQ(record_->Active.Database, "first");
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 1); // the connection stands
    EXPECT_EQ(Calls("mysql_close") + Calls("mysql_init"), 0);
    EXPECT_EQ(SQLClose(*record_), 0);
}

TEST_F(ConnectionStandIn, OpeningAnOpenRecordClosesItFirst) {
    EXPECT_EQ(Open("first"), 0);
    EXPECT_EQ(Open("second"), 0);
    // The one close belongs to the first connection, and the handle still open is the second's.
    EXPECT_EQ(Calls("mysql_close"), 1);
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 1);
    EXPECT_EQ(record_->Active.Database, "second");

    record_->RefCount = 1; // more than RefList holds: the close fails
    // A failed close gives 12 and ends the opening. The old connection is gone all the same and no
    // new one is made, so the record is left closed.
    EXPECT_EQ(Open("third"), 12);
    EXPECT_EQ(msg_, "DB=second (nelze zavřít)"_cp.str());
    EXPECT_EQ(record_->Active.Database, "");
    EXPECT_EQ(STANDIN(StandInOpenHandles)(), 0);
}

TEST_F(ConnectionStandIn, CloseOfAClosedRecordCallsNothing) {
    // This record was never opened, and closing it still counts as success.
    EXPECT_EQ(SQLClose(*record_), 0);
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(SQLClose(*record_), 0);
    STANDIN(StandInReset)();
    EXPECT_EQ(SQLClose(*record_), 0);
    for (const char* entryPoint : {"mysql_close", "mysql_free_result", "mysql_init"})
        EXPECT_EQ(Calls(entryPoint), 0) << entryPoint;
}

TEST_F(ConnectionStandIn, FailingCloses) {
    TempFolder logs;
    WriteBytes(logs.file("sql.log"), "12345");
    struct Case {
        const char* throwingEntryPoint; // or null
        std::int32_t refCount;
        std::int32_t code;
        bool logsReleased;
    };
    // In the first round mysql_close throws, giving 1 with the logs still in use. In the second
    // RefCount is 2 against one entry in RefList, giving 2 with the logs released.
    for (const Case c : {Case{"mysql_close", 0, 1, false}, Case{nullptr, 2, 2, true}}) {
        // A limit of 0 keeps the log from being rotated, so both rounds find the same file.
        record_->Log1 = {logs.file("sql.log"), "", 0, "second", 0};
        EXPECT_EQ(Open(), 0);
        record_->RefList->push_back(nullptr);
        record_->RefCount = c.refCount;
        if (c.throwingEntryPoint != nullptr)
            STANDIN(StandInThrowFrom)(c.throwingEntryPoint);
        EXPECT_EQ(SQLClose(*record_), c.code);
        // Closed all the same.
        EXPECT_EQ(record_->Active.Database, "");
        EXPECT_EQ(record_->ConnectionHandle, nullptr);
        EXPECT_EQ(STANDIN(StandInOpenHandles)(), 0);
        EXPECT_EQ(record_->Log1.FileName.empty(), c.logsReleased);
        // The failed close left nothing to do, so a second one succeeds.
        EXPECT_EQ(SQLClose(*record_), 0);
        // Removes the planned throw, which would otherwise spoil the next round.
        STANDIN(StandInReset)();
    }
}

TEST_F(ConnectionStandIn, ReleaseStopsAtTheFirstFailure) {
    // Two entries that are not null, so their clearing can be seen; with a RefCount of 3 the third
    // is missing.
    record_->RefList.emplace(2, &record_);
    record_->BlockList.emplace();
    record_->RefCount = 3;
    int result = 0;
    record_->ResultHandle = reinterpret_cast<MYSQL_RES*>(&result);
    record_->Active = {"h", "u", "p", "db", 1};
    EXPECT_FALSE(SQLReleaseLists(*record_));
    // The entries that exist are cleared before the missing third stops the release.
    EXPECT_EQ(*record_->RefList, (std::vector<void*>{nullptr, nullptr}));
    EXPECT_TRUE(record_->BlockList.has_value()); // skipped
    EXPECT_NE(record_->ResultHandle, nullptr);   // skipped
    // The texts in Active are cleared although the release failed.
    EXPECT_EQ(record_->Active.Database, "");
    EXPECT_EQ(record_->Active.Port, 1);

    // Now the count matches. Entries that are already null do no harm, and the steps skipped
    // before are made up for.
    record_->RefCount = 2;
    EXPECT_TRUE(SQLReleaseLists(*record_));
    EXPECT_FALSE(record_->RefList.has_value());
    EXPECT_FALSE(record_->BlockList.has_value());
    EXPECT_EQ(record_->ResultHandle, nullptr);
}

TEST_F(ConnectionStandIn, FreeResultThatFailsKeepsTheHandle) {
    int result = 0;
    auto* handle = reinterpret_cast<MYSQL_RES*>(&result);
    record_->ResultHandle = handle;
    STANDIN(StandInThrowFrom)("mysql_free_result");
    EXPECT_EQ(SQLFreeResult(*record_), 1);
    // Keeping the handle after the failure lets a later call free the result, as the next one
    // does.
    EXPECT_EQ(record_->ResultHandle, handle);
    STANDIN(StandInReset)();
    EXPECT_EQ(SQLFreeResult(*record_), 0);
    EXPECT_EQ(record_->ResultHandle, nullptr);
    // With no result held there is nothing to free, so the library is not called and the count
    // below stays at 1.
    EXPECT_EQ(SQLFreeResult(*record_), 0);
    EXPECT_EQ(Calls("mysql_free_result"), 1);
}

TEST_F(ConnectionStandIn, LogsArePreparedAtOpenAndReleasedAtClose) {
    TempFolder logs;
    WriteBytes(logs.file("big.log"), "12345");
    WriteBytes(logs.file("small.log"), "12");
    // With a limit of 4, the five bytes of big.log are rotated and the two of small.log stay.
    record_->Log1 = {logs.file("big.log"), "", 4, "one", 0};
    record_->Log3 = {logs.file("small.log"), "", 4, "three", 0};
    // A second text alone, without a file name, does not put a log into use.
    record_->Log2.SecondText = "unused";
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(ReadBytes(logs.file("big.000")), "12345");
    EXPECT_EQ(record_->Log1.OpenCode, 3);
    EXPECT_EQ(record_->Log3.OpenCode, 3);
    EXPECT_EQ(record_->Log2.OpenCode, 0); // not in use
    EXPECT_EQ(ReadBytes(logs.file("small.log")), "12");
    EXPECT_EQ(SQLClose(*record_), 0);
    EXPECT_EQ(record_->Log1.FileName + record_->Log3.FileName, "");
    EXPECT_EQ(record_->Log1.SecondText, "one");
    // The second texts outlast the close, whether or not their log was in use.
    EXPECT_EQ(record_->Log2.SecondText, "unused");
}

TEST_F(ConnectionStandIn, ProgressWithoutAWindowSwitchesItselfOff) {
    // With no window to show, opening still succeeds, clears the switch and leaves the depth at 0.
    InstallProgressWindow(nullptr);
    record_->ShowProgress = true;
    EXPECT_EQ(Open(), 0);
    EXPECT_FALSE(record_->ShowProgress);
    EXPECT_EQ(record_->ProgressDepth, 0);
    EXPECT_EQ(SQLClose(*record_), 0);
}

} // namespace

// Connecting, opening and closing through the real client library against private MariaDB
// servers: the shared one of the test run, and a spare one that a test may stop.

#include "sql/Connection.h"
#include "sql/OpenClose.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/ServiceRoot.h"
#include "tests/support/SpareServer.h"
#include "tests/support/TestServer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace dbs;
using namespace dbs::test;

namespace {

const char* const kCharsetQuery = "SELECT @@character_set_client, @@character_set_connection, "
                                  "@@character_set_results, @@collation_connection";

class ConnectionServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Read by the client library at its first mysql_init: "localhost" then reaches the
        // shared server through its socket.
        ::setenv("MYSQL_UNIX_PORT", RequireTestServer().socket.c_str(), 1);
    }
    void SetUp() override {
        ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
        server_ = RequireTestServer();
    }
    void TearDown() override {
        EXPECT_EQ(SQLClose(*record_), 0);
        FreeClientLibrary();
    }

    std::int32_t Open(const std::string& host, const std::string& user, const std::string& password,
                      const std::string& database, int port) {
        return SQLOpen(*record_, host, user, password, database, port, msg_);
    }
    // The first row of a query on the record's connection, its fields joined by blanks.
    std::string FirstRow(const char* query) {
        if (dbs::mysql_query(record_->ConnectionHandle, query) != 0)
            return dbs::mysql_error(record_->ConnectionHandle);
        MYSQL_RES* result = dbs::mysql_store_result(record_->ConnectionHandle);
        std::string row;
        if (MYSQL_ROW fields = dbs::mysql_fetch_row(result)) {
            for (unsigned int i = 0; i < dbs::mysql_num_fields(result); ++i)
                row += (i > 0 ? " " : "") + std::string(fields[i] ? fields[i] : "NULL");
        }
        dbs::mysql_free_result(result);
        return row;
    }
    void ExpectClosed() {
        EXPECT_EQ(record_->ConnectionHandle, nullptr);
        EXPECT_EQ(record_->Active.Database, "");
    }

    ServiceRoot machine_; // no local server: a failed first attempt ends with code 1
    TestServer server_;
    std::unique_ptr<TSQL> record_ = std::make_unique<TSQL>();
    std::string msg_;
};

TEST_F(ConnectionServer, OpensWithTheCp1250CharacterSets) {
    msg_ = "untouched";
    ASSERT_EQ(Open("127.0.0.1", server_.user, server_.password, server_.database, server_.port), 0)
        << msg_;
    EXPECT_EQ(msg_, "untouched");
    EXPECT_EQ(record_->Active.Host, "127.0.0.1");
    EXPECT_EQ(record_->Active.Database, server_.database);
    EXPECT_EQ(FirstRow(kCharsetQuery), "cp1250 cp1250 cp1250 cp1250_general_ci");
    EXPECT_EQ(FirstRow("SELECT DATABASE()"), server_.database);
    EXPECT_EQ(record_->Charsets.Collation, "cp1250_general_ci");
    EXPECT_EQ(SQLClose(*record_), 0);
    ExpectClosed();
}

TEST_F(ConnectionServer, LocalhostGoesThroughTheUnixSocket) {
    // The port of the connection test; through the socket it does not matter.
    ASSERT_EQ(Open("localhost", server_.user, server_.password, server_.database, 3306), 0) << msg_;
    EXPECT_EQ(record_->Active.Host, "Localhost"); // of "Localhost via UNIX socket"
    EXPECT_EQ(FirstRow(kCharsetQuery), "cp1250 cp1250 cp1250 cp1250_general_ci");
}

// Runs statements as the server's root, logging in with cp1250 so that Czech names arrive as
// the suite stores them.
void AsRoot(const std::vector<std::string>& statements) {
    MYSQL* root = dbs::mysql_init(nullptr);
    ASSERT_EQ(dbs::mysql_options(root, MYSQL_SET_CHARSET_NAME, "cp1250"), 0);
    if (dbs::mysql_real_connect(root, "localhost", "root", "", nullptr, 0, nullptr, 0) == nullptr) {
        ADD_FAILURE() << dbs::mysql_error(root);
    } else {
        for (const std::string& statement : statements)
            EXPECT_EQ(dbs::mysql_query(root, statement.c_str()), 0)
                << statement << ": " << dbs::mysql_error(root);
    }
    dbs::mysql_close(root);
}

TEST_F(ConnectionServer, CzechDatabaseUserAndPasswordLogIn) {
    AsRoot({"CREATE DATABASE IF NOT EXISTS `účetnictví`"_cp,
            "DROP USER IF EXISTS 'uživatel'@'localhost'"_cp,
            "CREATE USER 'uživatel'@'localhost' IDENTIFIED BY 'Žluťoučký kůň'"_cp,
            "GRANT ALL ON `účetnictví`.* TO 'uživatel'@'localhost'"_cp});
    ASSERT_EQ(Open("localhost", "uživatel"_cp, "Žluťoučký kůň"_cp, "účetnictví"_cp, 3306), 0)
        << msg_;
    EXPECT_EQ(record_->Active.Database, "účetnictví"_cp.str());
    EXPECT_EQ(FirstRow("SELECT DATABASE(), CURRENT_USER()"),
              "účetnictví uživatel@localhost"_cp.str());
    // The session after the six statements is what it always was.
    EXPECT_EQ(FirstRow(kCharsetQuery), "cp1250 cp1250 cp1250 cp1250_general_ci");
}

TEST_F(ConnectionServer, RefusedLoginGivesTheServersText) {
    struct Case {
        std::string user;
        std::string password;
        std::string text;
    };
    const Case cases[] = {
        {server_.user, "wrong", "Access denied for user '" + server_.user + "'@'localhost'"},
        // Blanks are the user's: passed as they stand, the server names them.
        {" " + server_.user + " ", server_.password,
         "Access denied for user ' " + server_.user + " '@'localhost'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Open("localhost", c.user, c.password, server_.database, 3306), 4);
        EXPECT_EQ(msg_.rfind(c.text, 0), 0u) << msg_;
        ExpectClosed();
    }
}

TEST_F(ConnectionServer, UnknownDatabaseFailsTheConnection) {
    // The name goes to the connection itself, so the database is never selected on its own.
    EXPECT_EQ(
        Open("127.0.0.1", server_.user, server_.password, "dbs_no_such_database", server_.port), 4);
    EXPECT_NE(msg_.find("'dbs_no_such_database'"), std::string::npos) << msg_;
    ExpectClosed();
}

TEST_F(ConnectionServer, RefusedSelectionClosesTheRecord) {
    ASSERT_EQ(SQLConnect(*record_, "127.0.0.1", server_.user, server_.password, server_.database,
                         server_.port, msg_),
              0);
    record_->Active = {"127.0.0.1", server_.user, server_.password, server_.database, server_.port};
    EXPECT_EQ(SQLAttach(*record_, "dbs_no_such_database", msg_), 1);
    EXPECT_NE(msg_.find("'dbs_no_such_database'"), std::string::npos) << msg_;
    ExpectClosed();
    EXPECT_EQ(record_->Active.Port, server_.port);
}

// A server that is down at the first attempt: the local server lookup finds a program that
// starts it again, and a retry reaches it.
class ConnectionToAStartedServer : public ConnectionServer {
protected:
    static void SetUpTestSuite() {
        ConnectionServer::SetUpTestSuite();
        spare_ = new SpareServer;
    }
    static void TearDownTestSuite() {
        delete spare_;
        spare_ = nullptr;
    }
    void SetUp() override {
        ConnectionServer::SetUp();
        spare_->Stop();
        machine_.InstallServerProgram(spare_->ResumeCommand());
    }
    void TearDown() override {
        ConnectionServer::TearDown();
        spare_->Stop();
    }
    const TestServer& spare() const { return spare_->server(); }

    static SpareServer* spare_;
};

SpareServer* ConnectionToAStartedServer::spare_ = nullptr;

TEST_F(ConnectionToAStartedServer, RetryReachesTheServerThatTheLookupStarted) {
    ASSERT_EQ(Open("127.0.0.1", spare().user, spare().password, spare().database, spare().port), 0)
        << msg_;
    EXPECT_EQ(FirstRow(kCharsetQuery), "cp1250 cp1250 cp1250 cp1250_general_ci");
    EXPECT_EQ(record_->LocalServer.ServerExe.substr(record_->LocalServer.ServerExe.rfind('/')),
              "/mariadbd");
}

TEST_F(ConnectionToAStartedServer, WrongPasswordFailsEveryRetryWithTheServersText) {
    EXPECT_EQ(Open("127.0.0.1", spare().user, "wrong", spare().database, spare().port), 4);
    EXPECT_EQ(msg_.rfind("Access denied for user '" + spare().user + "'@", 0), 0u) << msg_;
    EXPECT_EQ(record_->LocalServerReport.Start, TSQLLocalServerReport::Outcome::Started);
    ExpectClosed();
}

} // namespace

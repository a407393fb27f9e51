// Proves that the private server of the ctest fixture answers through the client library,
// over its Unix socket and over 127.0.0.1.

#include "tests/support/TestServer.h"

#include <gtest/gtest.h>
#include <mysql.h>

using namespace dbs::test;

TEST(MariaDbFixture, AnswersOverSocketAndLoopback) {
    const TestServer server = RequireTestServer();
    for (const bool viaSocket : {true, false}) {
        MYSQL* db = mysql_init(nullptr);
        ASSERT_NE(db, nullptr);
        const char* host = viaSocket ? "localhost" : "127.0.0.1";
        const char* socket = viaSocket ? server.socket.c_str() : nullptr;
        MYSQL* connected = mysql_real_connect(
            db, host, server.user.c_str(), server.password.c_str(), server.database.c_str(),
            viaSocket ? 0 : static_cast<unsigned>(server.port), socket, 0);
        EXPECT_NE(connected, nullptr) << mysql_error(db);
        EXPECT_EQ(mysql_query(db, "SELECT 1"), 0) << mysql_error(db);
        if (MYSQL_RES* result = mysql_store_result(db))
            mysql_free_result(result);
        mysql_close(db);
    }
}

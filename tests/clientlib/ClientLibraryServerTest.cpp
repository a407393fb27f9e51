// The nine entry points that the suite calls, bound from the real client library, against
// the private MariaDB server.

#include "clientlib/mysql.h"

#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

// Takes one connection through its whole life by way of the loaded bindings: connect, choose a
// database, run statements, fetch and free a result, close. The library has to be loaded first, as
// the bindings lead into it, and the steps that later calls depend on are ASSERTs, so a failure
// ends the test there.
TEST(ClientLibraryServer, CalledEntryPointsWorkThroughTheBindings) {
    const TestServer server = RequireTestServer();
    ASSERT_GE(LoadClientLibrary(nullptr), 2);

    MYSQL* connection = dbs::mysql_init(nullptr);
    ASSERT_NE(connection, nullptr);
    ASSERT_EQ(dbs::mysql_real_connect(connection, "127.0.0.1", server.user.c_str(),
                                      server.password.c_str(), nullptr,
                                      static_cast<unsigned>(server.port), nullptr, 0),
              connection)
        << dbs::mysql_error(connection);
    EXPECT_EQ(dbs::mysql_errno(connection), 0u);
    EXPECT_NE(std::string(dbs::mysql_get_host_info(connection)).find("127.0.0.1"),
              std::string::npos);
    EXPECT_EQ(dbs::mysql_select_db(connection, server.database.c_str()), 0)
        << dbs::mysql_error(connection);
    EXPECT_EQ(dbs::mysql_query(connection, "SET NAMES cp1250"), 0) << dbs::mysql_error(connection);

    // A refused database must leave the connection usable: its error is read here, and the SELECT
    // below runs on the same connection.
    EXPECT_NE(dbs::mysql_select_db(connection, "dbs_no_such_database"), 0);
    const unsigned int error = dbs::mysql_errno(connection);
    EXPECT_TRUE(error == 1044 || error == 1049) << error; // no access, or no such database
    EXPECT_NE(std::string(dbs::mysql_error(connection)).find("dbs_no_such_database"),
              std::string::npos);

    ASSERT_EQ(dbs::mysql_query(connection, "SELECT 1"), 0);
    MYSQL_RES* result = dbs::mysql_store_result(connection);
    ASSERT_NE(result, nullptr);
    dbs::mysql_free_result(result);
    // The connection is closed while the library is still loaded, since mysql_close is itself one
    // of its functions.
    dbs::mysql_close(connection);
    FreeClientLibrary();
}

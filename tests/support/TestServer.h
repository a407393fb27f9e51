#pragma once
// How to reach the private MariaDB server that the ctest fixture `mariadb` started.

#include <optional>
#include <string>

namespace dbs::test {

struct TestServer {
    std::string socket;
    int port = 0;
    std::string database;
    std::string user;
    std::string password;
    std::string pidFile;
};

// Reads a server.env file that scripts/mariadb-server.sh wrote; nullopt when there is none.
std::optional<TestServer> ReadTestServer(const std::string& path);
// Reads the file named by DBS_TEST_SERVER_ENV; nullopt when there is none.
std::optional<TestServer> FindTestServer();
// As FindTestServer, but a missing server fails the calling test.
TestServer RequireTestServer();

} // namespace dbs::test

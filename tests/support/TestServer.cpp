/*
 * Turns a file of KEY=value lines, found through an environment variable, into connection settings
 * for tests. Lookup and parsing report absence as nullopt; only the outermost call makes it a test
 * failure.
 */
#include "tests/support/TestServer.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace dbs::test {

std::optional<TestServer> ReadTestServer(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    TestServer server;
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first '=', so a value may contain more of them; the last of repeated keys
        // wins.
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "SOCKET")
            server.socket = value;
        else if (key == "PORT")
            server.port = std::atoi(value.c_str());
        else if (key == "DATABASE")
            server.database = value;
        else if (key == "USER")
            server.user = value;
        else if (key == "PASSWORD")
            server.password = value;
        else if (key == "PIDFILE")
            server.pidFile = value;
    }
    return server;
}

std::optional<TestServer> FindTestServer() {
    const char* path = std::getenv("DBS_TEST_SERVER_ENV");
    if (path == nullptr)
        return std::nullopt;
    return ReadTestServer(path);
}

TestServer RequireTestServer() {
    auto server = FindTestServer();
    if (!server) {
        // ADD_FAILURE does not end the test, so the caller goes on with empty settings and port 0.
        ADD_FAILURE() << "the private MariaDB server is not running (ctest fixture mariadb)";
        return {};
    }
    return *server;
}

} // namespace dbs::test

#pragma once
// A private MariaDB server of the test's own, started by scripts/mariadb-server.sh in a
// temporary folder, for what the shared one must not do: go down and be started again.

#include "tests/support/Files.h"
#include "tests/support/TestServer.h"

#include <string>

namespace dbs::test {

class SpareServer {
public:
    // Starts the server; a failed start fails the calling test.
    SpareServer();
    // Stops it, wherever it was started from.
    ~SpareServer();
    SpareServer(const SpareServer&) = delete;
    SpareServer& operator=(const SpareServer&) = delete;

    const TestServer& server() const { return server_; }
    void Stop();
    // A shell command that starts the stopped server again on its data, socket and port.
    std::string ResumeCommand() const;

private:
    TempFolder folder_;
    std::string dir_;
    TestServer server_;
};

} // namespace dbs::test

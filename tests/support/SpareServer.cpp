#include "tests/support/SpareServer.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace dbs::test {

namespace {

// Started by fork and exec, its output going to the test's own. Not by QProcess: it starts its
// child by clone(CLONE_VM | CLONE_VFORK), and ThreadSanitizer's clone interceptor (GCC 12) then
// runs its after-fork bookkeeping in the child on the parent's own state, which leaves the
// calling thread's later mutex locks unseen and every handoff under them reported as a race.
bool RunServerScript(const char* command, const std::string& dir) {
    return RunInChild(
               [&] {
                   ::execl(DBS_MARIADB_SERVER_SCRIPT, DBS_MARIADB_SERVER_SCRIPT, command,
                           dir.c_str(), static_cast<char*>(nullptr));
                   return 127;
               },
               120) == 0;
}

} // namespace

SpareServer::SpareServer() : dir_(folder_.file("server")) {
    EXPECT_TRUE(RunServerScript("start", dir_)) << "the spare MariaDB server did not start";
    server_ = ReadTestServer(dir_ + "/server.env").value_or(TestServer{});
}

SpareServer::~SpareServer() {
    Stop();
}

void SpareServer::Stop() {
    EXPECT_TRUE(RunServerScript("stop", dir_));
}

std::string SpareServer::ResumeCommand() const {
    return std::string("exec '") + DBS_MARIADB_SERVER_SCRIPT + "' resume '" + dir_ + "'";
}

} // namespace dbs::test

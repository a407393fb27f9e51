#include "tests/support/SpareServer.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace dbs::test {

namespace {

bool RunServerScript(const char* command, const std::string& dir) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(DBS_MARIADB_SERVER_SCRIPT, {command, QString::fromStdString(dir)});
    return script.waitForFinished(120000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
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

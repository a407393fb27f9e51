// test of dbsettings-cli against the private server: the window's texts, exit code 1 for a
// failed test, and an answer within the bound when nothing answers.

#include "platform/Cp1250Literal.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/Files.h"
#include "tests/support/SilentServer.h"
#include "tests/support/SuiteFiles.h"
#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace dbs;
using namespace dbs::test;

namespace {

// Heads the error output of a failed test; the client library's or server's own text follows
// directly on the next line.
const std::string kFailure = "Při pokusu o připojení k databázi došlo k chybě...\n";

// Tries a real TCP connection to the loopback address and closes it at once. If no socket can be
// made, connect fails on it as well and the answer is false.
bool SomethingListensOn3306() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(3306);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Each test writes DB.ini and DB.dat into its own folder and then runs the program's test command
// on that folder, against the private server or a socket of its choice.
class CliConnection : public ::testing::Test {
protected:
    void SetUp() override { server_ = RequireTestServer(); }

    // The settings of a program folder; the test itself must leave them as they are.
    void WriteSettings(const std::string& host, const std::string& password) {
        WriteBytes(folder_.file("DB.ini"),
                   SuiteFile({"[Databáze]"_cp, "Host=" + host, "User=" + server_.user,
                              "Database=" + server_.database}));
        WriteBytes(folder_.file("DB.dat"), PasswordFileBytes(77, password));
    }

    // socket: where "localhost" leads; the private server's by default.
    CliRun Test(const std::string& socket = {}) {
        CliInvocation invocation;
        invocation.arguments = {"--folder", folder_.path(), "test"};
        // "localhost" reaches the server through its socket whatever the port.
        invocation.environment = {{"MYSQL_UNIX_PORT", socket.empty() ? server_.socket : socket},
                                  {"DBS_TEST_SERVICE_ROOT", serviceRoot_.path()}};
        invocation.program = kIsolatedCliProgram;
        // Compared with the state before the run instead of expecting no file, because one test
        // puts an application INI file there itself. The command must neither create nor remove
        // it.
        const bool hadAppIni = std::filesystem::exists(folder_.file("dbsettings.ini"));
        const CliRun run = RunCli(invocation);
        EXPECT_EQ(std::filesystem::exists(folder_.file("dbsettings.ini")), hadAppIni);
        return run;
    }

    TestServer server_;
    TempFolder folder_;
    TempFolder serviceRoot_; // empty: no local server is installed there
};

TEST_F(CliConnection, SuccessIsTheWindowsTextWithWhatTheConnectionIs) {
    WriteSettings("localhost", server_.password);
    const CliRun run = Test();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(run.out.rfind("Připojení proběhlo v pořádku...\n\nServer: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("-MariaDB"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nŠifrování: žádné (spojení není šifrované)\n"
                           "Adresa: Localhost via UNIX socket\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(CliConnection, WrongPasswordGivesTheServersTextThenTheStepAndWhatToDo) {
    WriteSettings("localhost", "spatne");
    const CliRun run = Test();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kFailure + "Access denied for user '" + server_.user +
                           "'@'localhost' (using password: YES)\n\n"
                           "Server odmítl přihlášení: takový uživatel neexistuje, nebo je špatné "
                           "heslo (server neříká, které z toho). Zkontrolujte jméno uživatele i "
                           "heslo.\n");
    // The password is spelled without accents, so the word "špatné" in the explanation cannot
    // match it. A hit would mean that the password itself was printed.
    EXPECT_EQ(run.err.find("spatne"), std::string::npos);
}

// One object on standard output whatever the outcome, and the exit codes of the text form.
TEST_F(CliConnection, JsonGivesOneObject) {
    struct Case {
        std::string password;
        int exitCode;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {server_.password,
         0,
         {"{\"ok\": true, \"step\": null, \"code\": null, \"message\": null, \"server\": \"",
          "\"tls\": {\"encrypted\": false, \"cipher\": null}, "
          "\"address\": \"Localhost via UNIX socket\", \"seconds\": ",
          ", \"localServer\": \"notTried\"}\n"}},
        {"spatne",
         1,
         {"{\"ok\": false, \"step\": \"login\", \"code\": 1045, \"message\": \"Při pokusu",
          "\\u000aAccess denied for user", "\"server\": null, \"tls\": null, \"address\": null",
          ", \"localServer\": \"notTried\"}\n"}},
    };
    for (const Case& c : cases) {
        WriteSettings("localhost", c.password);
        // Built here because Test() passes no --json; the socket and the service root are the same
        // as there.
        CliInvocation invocation;
        invocation.arguments = {"--folder", folder_.path(), "test", "--json"};
        invocation.environment = {{"MYSQL_UNIX_PORT", server_.socket},
                                  {"DBS_TEST_SERVICE_ROOT", serviceRoot_.path()}};
        invocation.program = kIsolatedCliProgram;
        const CliRun run = RunCli(invocation);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err, "");
        std::size_t at = 0;
        for (const std::string& part : c.parts) {
            // Each search starts where the previous part was found, so the parts must come in this
            // order. After a miss the position is npos, and the parts that follow are reported as
            // missing too.
            at = run.out.find(part, at);
            EXPECT_NE(at, std::string::npos) << part << " in " << run.out;
        }
        EXPECT_EQ(run.out.rfind(c.parts.front(), 0), 0u) << run.out;
    }
}

// The settings have no port: the test asks 127.0.0.1 on 3306, where nothing listens here.
TEST_F(CliConnection, NobodyAtTheAddressFailsWithinTheBound) {
    if (SomethingListensOn3306())
        GTEST_SKIP() << "something listens on 127.0.0.1:3306";
    // The numeric address makes the client use TCP. With "localhost" it would go to the private
    // server's socket, which Test() names in the environment, and would succeed.
    WriteSettings("127.0.0.1", server_.password);
    QElapsedTimer clock;
    clock.start();
    const CliRun run = Test();
    // The time includes starting the program, and the limit lies below the minute after which
    // RunCli kills it.
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind(kFailure + "Can't connect to", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\n\nNa serveru \"127.0.0.1\" na portu 3306 nikdo nenaslouchá"),
              std::string::npos)
        << run.err;
}

// A server that takes the connection and never answers: the test ends within the bounds that
// the application INI file sets, with the window's text.
TEST_F(CliConnection, SilentServerEndsWithinTheBound) {
    // "localhost" leads to whatever socket is handed to Test(), here the silent one, so the right
    // password plays no part in the outcome.
    WriteSettings("localhost", server_.password);
    // One second for each of the three steps; the 10 seconds allowed below leave room for starting
    // the program and for more than one wait.
    const std::string appIni = "[Ini]\r\nConnectTimeout=1\r\nReadTimeout=1\r\nWriteTimeout=1\r\n";
    WriteBytes(folder_.file("dbsettings.ini"), appIni);
    SilentServer silent(folder_.file("silent.sock"));
    // The socket must be listening before the program starts, or the connection would be refused
    // at once and no timeout would be tried.
    silent.Listen();
    QElapsedTimer clock;
    clock.start();
    const CliRun run = Test(folder_.file("silent.sock"));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind(kFailure, 0), 0u) << run.err;
    // Shows that the program did reach the silent server, so the failure is not that of a
    // connection which was never taken.
    EXPECT_GE(silent.accepted(), 1);
    // The file is compared byte for byte, because testing a connection must not rewrite the
    // settings it reads.
    EXPECT_EQ(ReadBytes(folder_.file("dbsettings.ini")), appIni);
}

} // namespace

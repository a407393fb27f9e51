// "&Test připojení" against the private server: the message windows it shows.

#include "ui/qt/settings/WindowConnectionTest.h"

#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "tests/support/ServiceRoot.h"
#include "tests/support/TestServer.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/progress/SQLOkno.h"

#include <cstdlib>

using namespace dbs;
using namespace dbs::test;

namespace {

// Runs the real connection test with the client library loaded and the progress window installed,
// so a test body only queues the key that closes the message window and then reads what was shown.
class ConnectionTestWindow : public WidgetTest {
protected:
    // Runs once, ahead of the first SetUp, so the variable is set before the client library is
    // loaded; the final 1 replaces an inherited value.
    static void SetUpTestSuite() {
        // "localhost" reaches the private server through its socket whatever the port.
        ::setenv("MYSQL_UNIX_PORT", RequireTestServer().socket.c_str(), 1);
    }
    void SetUp() override {
        WidgetTest::SetUp();
        InstallSQLOkno();
        // The comparison is by order, so ClientLibraryEntryPointMissing itself also passes. A
        // failure here skips the test body, but TearDown still runs.
        ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
        server_ = RequireTestServer();
    }
    void TearDown() override {
        FreeClientLibrary();
        WidgetTest::TearDown();
    }

    ServiceRoot machine_; // no local server is started
    TestServer server_;
};

TEST_F(ConnectionTestWindow, SuccessIsReported) {
    // Must exist before the call, which returns only once the message window is answered.
    ModalAnswerer answerer({PressKey(Qt::Key_Return)});
    RunWindowConnectionTest("localhost", server_.user, server_.password, server_.database);
    // Fatal, because the lines below index the first window.
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Informace"_cp.str());
    EXPECT_EQ(answerer.shown()[0].labels,
              std::vector<std::string>{"Připojení proběhlo v pořádku..."_cp});
    EXPECT_EQ(answerer.shown()[0].buttons, std::vector<std::string>{"&OK"});
    EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST_F(ConnectionTestWindow, FailureShowsTheLayersTextOnALineOfItsOwn) {
    struct Case {
        std::string user;
        std::string password;
        std::string database;
        std::string reason;
    };
    // The second case shows that a leading space in the user name is kept, the third that an empty
    // database name is reported as DB="".
    const Case cases[] = {
        {server_.user, "wrong", server_.database,
         "Access denied for user '" + server_.user + "'@'localhost' (using password: YES)"},
        {" " + server_.user, server_.password, server_.database,
         "Access denied for user ' " + server_.user + "'@'localhost' (using password: YES)"},
        {server_.user, server_.password, "", "DB=\"\""},
    };
    for (const Case& c : cases) {
        // A new answerer for each case, so the count of one covers this case alone.
        ModalAnswerer answerer({PressKey(Qt::Key_Return)});
        RunWindowConnectionTest("localhost", c.user, c.password, c.database);
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, "Chyba"_cp.str());
        EXPECT_EQ(answerer.shown()[0].labels,
                  std::vector<std::string>{
                      "Při pokusu o připojení k databázi došlo k chybě...\n"_cp + c.reason});
    }
}

} // namespace

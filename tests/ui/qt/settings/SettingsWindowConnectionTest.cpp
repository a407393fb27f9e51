// "&Test připojení" clicked in the settings window: the values of its fields go to the
// private server as they stand, and the outcome comes back in a message window; and the
// shared connection test alone with the Qt windows, the messages it shows.

#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "platform/FileSystem.h"
#include "tests/support/Files.h"
#include "tests/support/ServiceRoot.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestServer.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/Responsiveness.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/BlockedWindows.h"
#include "ui/MessageWindow.h"
#include "ui/SettingsActions.h"
#include "ui/qt/dialogs/MessageLabel.h"
#include "ui/qt/glue/ToolkitText.h"
#include "ui/qt/progress/SQLOkno.h"
#include "ui/qt/settings/SettingsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

class SettingsWindowConnection : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        InstallMessageWindows();
        InstallSQLOkno();
        server_ = RequireTestServer();
        // The window always asks for port 3306: "localhost" reaches the private server
        // through its socket instead.
        ::setenv("MYSQL_UNIX_PORT", server_.socket.c_str(), 1);
        ASSERT_EQ(::symlink(ClientLibraryPath().c_str(), folder_.file("libmysqlclient.so").c_str()),
                  0);
        WriteBytes(folder_.file("DB.ini"), "[Databáze]\r\nHost=localhost\r\nUser="_cp +
                                               server_.user + "\r\nDatabase=" + server_.database +
                                               "\r\n");
    }
    void TearDown() override {
        FreeClientLibrary();
        WidgetTest::TearDown();
    }

    static std::string ClientLibraryPath() { return DBS_MARIADB_CLIENT_LIBRARY; }

    std::vector<ShownWindow> ClickTest(TForm1& form) {
        EXPECT_TRUE(form.BitBtn_Test_Pripojeni->isEnabled());
        ModalAnswerer answerer({PressKey(Qt::Key_Return)});
        QTest::mouseClick(form.BitBtn_Test_Pripojeni, Qt::LeftButton);
        return answerer.shown();
    }

    ServiceRoot machine_; // no local server is ever started
    TempFolder folder_;
    TestServer server_;
};

// The shared connection test as the Qt windows show it, without the settings window.
class ConnectionTestWindow : public WidgetTest {
protected:
    static void SetUpTestSuite() {
        // "localhost" reaches the private server through its socket whatever the port.
        ::setenv("MYSQL_UNIX_PORT", RequireTestServer().socket.c_str(), 1);
    }
    void SetUp() override {
        WidgetTest::SetUp();
        InstallSQLOkno();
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
    ModalAnswerer answerer({PressKey(Qt::Key_Return)});
    TestConnection({"localhost", server_.user, server_.password, server_.database}, {},
                   RunWithOtherWindowsBlocked, ShowSettingsMessage);
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Informace"_cp.str());
    ASSERT_EQ(answerer.shown()[0].labels.size(), 1u);
    // Under the suite's sentence: what the connection is.
    const std::string& label = answerer.shown()[0].labels[0];
    EXPECT_EQ(label.rfind("Připojení proběhlo v pořádku...\n\nServer: "_cp, 0), 0u) << label;
    EXPECT_NE(label.find("\nŠifrování: "_cp), std::string::npos) << label;
    EXPECT_NE(label.find("\nAdresa: Localhost via UNIX socket"_cp), std::string::npos) << label;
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
    // After the server's text, the failing step and what to do.
    const std::string loginAdvice =
        "\n\nServer odmítl přihlášení: takový uživatel neexistuje, nebo je špatné heslo (server "
        "neříká, které z toho). Zkontrolujte jméno uživatele i heslo."_cp;
    const Case cases[] = {
        {server_.user, "wrong", server_.database,
         "Access denied for user '" + server_.user + "'@'localhost' (using password: YES)" +
             loginAdvice},
        {" " + server_.user, server_.password, server_.database,
         "Access denied for user ' " + server_.user + "'@'localhost' (using password: YES)" +
             loginAdvice},
        {server_.user, server_.password, "", "DB=\"\""},
    };
    for (const Case& c : cases) {
        ModalAnswerer answerer({PressKey(Qt::Key_Return)});
        TestConnection({"localhost", c.user, c.password, c.database}, {},
                       RunWithOtherWindowsBlocked, ShowSettingsMessage);
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, "Chyba"_cp.str());
        EXPECT_EQ(answerer.shown()[0].labels,
                  std::vector<std::string>{
                      "Při pokusu o připojení k databázi došlo k chybě...\n"_cp + c.reason});
        // The look into the failure shows its own progress: the cursor is back as it was.
        EXPECT_EQ(ScreenCursor(), crDefault) << c.reason;
    }
}

// Storno while the test waits for a local server that was started and never comes up: the
// test ends with the user's cancel, and what had failed before it is not looked into.
TEST_F(ConnectionTestWindow, CancelledTestEndsWithTheCancel) {
    machine_.InstallServerProgram("exit 0");
    TempFolder nowhere;
    ::setenv("MYSQL_UNIX_PORT", nowhere.file("mysqld.sock").c_str(), 1);
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&clicker] {
        if (SQLOkno == nullptr ||
            FromQString(SQLOkno->Panel1->text()).value_or("").find(". pokus") == std::string::npos)
            return;
        clicker.stop();
        QTest::mouseClick(SQLOkno->BitBtn_Storno, Qt::LeftButton);
    });
    clicker.start(5);
    ModalAnswerer answerer({ClickButton("&Ano"_cp), PressKey(Qt::Key_Return)});
    TestConnection({"localhost", server_.user, server_.password, server_.database}, {},
                   RunWithOtherWindowsBlocked, ShowSettingsMessage);
    ::setenv("MYSQL_UNIX_PORT", server_.socket.c_str(), 1);
    ASSERT_EQ(answerer.shown().size(), 2u);
    EXPECT_EQ(answerer.shown()[1].title, "Chyba"_cp.str());
    ASSERT_EQ(answerer.shown()[1].labels.size(), 1u);
    const std::string& label = answerer.shown()[1].labels[0];
    EXPECT_EQ(label.rfind("Při pokusu o připojení k databázi došlo k chybě...\nUživatel "
                          "stornoval..."_cp,
                          0),
              0u)
        << label;
    EXPECT_EQ(label.find("nikdo nenaslouchá"_cp), std::string::npos) << label;
    EXPECT_EQ(ScreenCursor(), crDefault);
}

} // namespace

TEST_F(SettingsWindowConnection, EnteredValuesConnect) {
    ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
    TForm1 form("", folder_.file("dbsettings"));
    form.Edit_Password->setText(ToQString(server_.password));
    const auto shown = ClickTest(form);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Informace");
    ASSERT_EQ(shown[0].labels.size(), 1u);
    EXPECT_EQ(shown[0].labels[0].rfind("Připojení proběhlo v pořádku...\n\nServer: "_cp, 0), 0u);
    // Nothing is written by a test.
    EXPECT_FALSE(FileExists(folder_.file("dbsettings.ini")));
}

TEST_F(SettingsWindowConnection, WrongPasswordShowsTheServersText) {
    ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
    TForm1 form("", folder_.file("dbsettings"));
    form.Edit_Password->setText("spatne");
    const auto shown = ClickTest(form);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Chyba");
    ASSERT_EQ(shown[0].labels.size(), 1u);
    const std::string prefix = "Při pokusu o připojení k databázi došlo k chybě...\n"_cp;
    EXPECT_EQ(shown[0].labels[0].substr(0, prefix.size()), prefix);
    EXPECT_NE(shown[0].labels[0].find("Access denied"), std::string::npos) << shown[0].labels[0];
}

TEST_F(SettingsWindowConnection, LibraryThatDidNotLoadIsReported) {
    FreeClientLibrary();
    TForm1 form("", folder_.file("dbsettings"));
    const auto shown = ClickTest(form);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].labels,
              std::vector<std::string>{
                  FromQString(
                      ToLabelText(
                          "Při pokusu o připojení k databázi došlo k chybě...\rDynamická knihovna "
                          "LIBMYSQL.DLL nenalezena..."_cp))
                      .value()});
}

// "localhost" leads to a Unix socket that accepts and never answers (the window always asks for
// port 3306, so a silent port of 127.0.0.1 cannot stand in). The bound comes from the
// application INI file.
TEST_F(SettingsWindowConnection,
       SilentServerEndsWithinTheBoundWhileTheWindowRepaintsButTakesNoInput) {
    const std::string appIni = "[Ini]\r\nConnectTimeout=1\r\nReadTimeout=2\r\nWriteTimeout=2\r\n";
    WriteBytes(folder_.file("dbsettings.ini"), appIni);
    SilentServer silent(folder_.file("silent.sock"));
    silent.Listen();
    ::setenv("MYSQL_UNIX_PORT", folder_.file("silent.sock").c_str(), 1);
    ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
    TForm1 form("", folder_.file("dbsettings"));
    form.show();

    PaintCounter paints(form);
    std::string shownDuringTest;
    bool enabledDuringTest = true;
    int progressWindows = 0;
    bool triedAgain = false;
    Ticker ticker([&] {
        form.update();
        if (SQLOkno == nullptr || triedAgain)
            return;
        triedAgain = true;
        shownDuringTest = FromQString(SQLOkno->Panel1->text()).value_or("?");
        enabledDuringTest = form.isEnabled();
        // A second test and OK, by mouse and by key, and the close box (the window system's
        // request): none of them may start or end anything.
        QTest::mouseClick(form.BitBtn_Test_Pripojeni, Qt::LeftButton);
        QTest::mouseClick(form.BitBtn_Ok, Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
        QTest::keyClick(&form, Qt::Key_Return);
        QCloseEvent closeBox;
        QCoreApplication::sendEvent(form.windowHandle(), &closeBox);
        for (QWidget* window : QApplication::topLevelWidgets())
            progressWindows += qobject_cast<TSQLOkno*>(window) != nullptr ? 1 : 0;
    });
    QElapsedTimer took;
    took.start();
    const auto shown = ClickTest(form);
    const qint64 ms = took.elapsed();
    ticker.Stop();

    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 5000);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Chyba");
    ASSERT_EQ(shown[0].labels.size(), 1u);
    const std::string text = "Při pokusu o připojení k databázi došlo k chybě...\nServer "
                             "neodpověděl v časovém limitu...\n"_cp;
    EXPECT_EQ(shown[0].labels[0].substr(0, text.size()), text) << shown[0].labels[0];
    EXPECT_EQ(shownDuringTest, "Otevírá se databáze \""_cp + server_.database + "\"... (connect)");
    EXPECT_FALSE(enabledDuringTest);
    EXPECT_EQ(progressWindows, 1);
    EXPECT_EQ(silent.accepted(), 1);
    EXPECT_LT(ticker.longestGapMs(), 200);
    EXPECT_GE(paints.count(), 10);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ReadBytes(folder_.file("dbsettings.ini")), appIni); // OK saved nothing
    // After the test the close box works again.
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(form.windowHandle(), &closeBox);
    EXPECT_FALSE(form.isVisible());
}

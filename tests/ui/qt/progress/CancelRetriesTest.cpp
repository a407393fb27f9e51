// Cancelling the connection retries through the progress window's "&Storno", with the real
// client library and a port on 127.0.0.1 where nothing listens.

#include "sql/OpenClose.h"
#include "sql/Progress.h"
#include "ui/qt/progress/SQLOkno.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/ServiceRoot.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// A port on 127.0.0.1 that was free a moment ago.
int UnusedLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

class CancelRetries : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        InstallSQLOkno();
        ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
        machine_.InstallServerProgram("exit 0"); // started, but no server comes up
    }
    void TearDown() override {
        FreeClientLibrary();
        WidgetTest::TearDown();
    }

    ServiceRoot machine_;
};

TEST_F(CancelRetries, StornoAndYesStopTheRetries) {
    QWidget settings;
    settings.show();
    auto record = std::make_unique<TSQL>();
    record->ShowProgress = true;
    QCursor::setPos(0, 0);

    // Window messages are processed also while the layer waits: the click comes as soon as
    // the first retry shows its text.
    std::string shownAtClick;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&shownAtClick, &clicker] {
        const std::string shown =
            SQLOkno != nullptr ? FromQString(SQLOkno->Panel1->text()).value_or("?") : "";
        if (shown.find(". pokus") == std::string::npos)
            return;
        clicker.stop();
        shownAtClick = shown;
        QTest::mouseClick(SQLOkno->BitBtn_Storno, Qt::LeftButton);
    });
    clicker.start(5);
    ModalAnswerer answerer({ClickButton("&Ano"_cp)});
    std::string msg;
    const int port = UnusedLoopbackPort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(SQLOpen(*record, "127.0.0.1", "u", "p", "db", port, msg), 1000);
    EXPECT_EQ(msg, "Uživatel stornoval..."_cp.str());
    EXPECT_EQ(shownAtClick, "Otevírá se databáze \"db\"... (connect: 1. pokus)"_cp.str());
    EXPECT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(SQLOkno, nullptr);
    EXPECT_EQ(record->ProgressDepth, 0);
    EXPECT_EQ(record->ConnectionHandle, nullptr);
    EXPECT_EQ(record->Active.Database, "");
    EXPECT_TRUE(settings.isEnabled());
    EXPECT_EQ(ScreenCursor(), crDefault);
}

} // namespace

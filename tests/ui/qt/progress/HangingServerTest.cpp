// A server that accepts the connection and never answers, with the real client library: every
// attempt ends within its bound, the windows keep repainting meanwhile, and "&Storno" gives up
// a waiting attempt at once.

#include "sql/OpenClose.h"
#include "sql/Progress.h"
#include "ui/qt/progress/SQLOkno.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/ServiceRoot.h"
#include "tests/support/SilentServer.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/Responsiveness.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace dbs;
using namespace dbs::test;

namespace {

// Longer than any wait between window messages that a user may notice.
constexpr qint64 kResponsiveMs = 200;

std::string Shown() {
    return SQLOkno != nullptr ? FromQString(SQLOkno->Panel1->text()).value_or("?") : "";
}

class HangingServer : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        InstallSQLOkno();
        ASSERT_GE(LoadClientLibrary(nullptr), ClientLibraryEntryPointMissing);
        record_->ShowProgress = true;
        settings_ = std::make_unique<QWidget>();
        settings_->show();
        QCursor::setPos(0, 0);
    }
    void TearDown() override {
        FreeClientLibrary();
        settings_.reset();
        WidgetTest::TearDown();
    }

    ServiceRoot machine_;
    std::unique_ptr<TSQL> record_ = std::make_unique<TSQL>();
    // Stands for the program's other windows.
    std::unique_ptr<QWidget> settings_;
    std::string msg_;
};

TEST_F(HangingServer, SilentHostEndsWithinTheBoundWhileTheWindowsRepaint) {
    SilentServer silent;
    silent.Listen();
    record_->Timeouts = {1, 1, 1};
    PaintCounter paints(*settings_);
    Ticker ticker([this] { settings_->update(); });
    QElapsedTimer took;
    took.start();
    // A server took the connection: no local server is started, the first attempt decides.
    EXPECT_EQ(SQLOpen(*record_, "127.0.0.1", "u", "p", "db", silent.port(), msg_), 4);
    const qint64 ms = took.elapsed();
    ticker.Stop();
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 5000);
    const std::string czech = "Server neodpověděl v časovém limitu...\r"_cp;
    EXPECT_EQ(msg_.substr(0, czech.size()), czech) << msg_;
    EXPECT_GT(msg_.size(), czech.size()) << "the library's own text follows";
    EXPECT_EQ(silent.accepted(), 1);
    EXPECT_LT(ticker.longestGapMs(), kResponsiveMs);
    EXPECT_GE(paints.count(), 10);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
}

TEST_F(HangingServer, StornoGivesUpAWaitingRetryAtOnce) {
    // Refused at first; the stand-in service manager "starts" the server, which then accepts
    // and never answers. A bound far beyond the test: only "&Storno" can end the retry.
    auto silent = std::make_unique<SilentServer>();
    machine_.InstallServerProgram("exit 0");
    record_->Timeouts = {120, 120, 120};
    QElapsedTimer clock;
    clock.start();
    qint64 hangingSince = -1, clickedAt = -1, askedAt = -1;
    TCursor cursorOverStorno = crSQLWait;
    Ticker ticker([&] {
        if (clickedAt >= 0)
            return;
        if (hangingSince < 0 && Shown().find("(connect: 1. pokus)") != std::string::npos &&
            silent->accepted() == 0) {
            silent->Listen();
            hangingSince = 0;
        }
        if (hangingSince == 0 && silent->accepted() == 1) {
            hangingSince = clock.elapsed();
            const QPoint storno =
                SQLOkno->BitBtn_Storno->mapToGlobal(SQLOkno->BitBtn_Storno->rect().center());
            QCursor::setPos(storno);
        }
        if (hangingSince > 0 && clock.elapsed() - hangingSince >= 300) {
            cursorOverStorno = ScreenCursor();
            clickedAt = clock.elapsed();
            QTest::mouseClick(SQLOkno->BitBtn_Storno, Qt::LeftButton);
        }
    });
    ModalAnswerer answerer({[&](QWidget& question) {
        askedAt = clock.elapsed();
        ClickButton("&Ano"_cp)(question);
    }});
    EXPECT_EQ(SQLOpen(*record_, "127.0.0.1", "u", "p", "db", silent->port(), msg_), 1000);
    const qint64 returnedAt = clock.elapsed();
    ticker.Stop();
    EXPECT_EQ(msg_, "Uživatel stornoval..."_cp.str());
    EXPECT_EQ(machine_.ServiceManagerRequests(),
              std::vector<std::string>{"start --no-block mariadb.service"});
    ASSERT_GE(clickedAt, 0) << "the retry never waited for the silent server";
    EXPECT_EQ(cursorOverStorno, crDefault);
    EXPECT_LT(askedAt - clickedAt, kResponsiveMs);
    EXPECT_LT(returnedAt - askedAt, kResponsiveMs);
    EXPECT_LT(ticker.longestGapMs(), kResponsiveMs);
    EXPECT_EQ(record_->ConnectionHandle, nullptr);
    EXPECT_EQ(record_->ProgressDepth, 0);
    EXPECT_EQ(SQLOkno, nullptr);
    EXPECT_TRUE(settings_->isEnabled());
    EXPECT_EQ(ScreenCursor(), crDefault);

    // The given-up attempt still waits; once the server lets go, its handle is closed on its
    // own thread and the library may be unloaded.
    silent.reset();
    QElapsedTimer unloading;
    unloading.start();
    FreeClientLibrary();
    EXPECT_LT(unloading.elapsed(), 5000);
}

} // namespace

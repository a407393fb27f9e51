// The progress window and the busy cursor on real widgets.

#include "ui/qt/progress/SQLOkno.h"
#include "ui/qt/progress/WaitCursor.h"

#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

using namespace dbs;
using namespace dbs::test;

namespace {

// Each test gets a fresh record with progress switched on and one other visible window, then
// drives the window through ProgressPush, ProgressOfferCancel and ProgressPop. The window is
// reached through the global SQLOkno, which is null while no level is open, so tests may use it
// only between the first push and the last pop.
class ProgressWindow : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        InstallSQLOkno();
        record_->ShowProgress = true;
        other_ = std::make_unique<QWidget>();
        other_->setWindowTitle("Nastavení");
        other_->show();
    }
    void TearDown() override {
        // Some tests end with levels still open, and a failed ASSERT can leave more. Popping down
        // to zero closes the window while other_ still exists and keeps the global from leaking
        // into the next test.
        while (record_->ProgressDepth > 0)
            ProgressPop(*record_);
        SetScreenCursor(crDefault);
        other_.reset();
        WidgetTest::TearDown();
    }

    std::string Shown() const { return FromQString(SQLOkno->Panel1->text()).value_or("?"); }
    // Adding the button's position to the window's gives screen coordinates only because the
    // window has no frame offset and the panel starts at 0,0.
    QRect StornoOnScreen() const {
        return {SQLOkno->pos() + SQLOkno->BitBtn_Storno->pos(), SQLOkno->BitBtn_Storno->size()};
    }

    std::unique_ptr<TSQL> record_ = std::make_unique<TSQL>();
    std::unique_ptr<QWidget> other_; // the program's other window
};

// The second pop has no matching push, so this also checks that the depth does not fall below
// zero.
TEST_F(ProgressWindow, SwitchedOffTouchesNothing) {
    record_->ShowProgress = false;
    // Counting the top-level windows also catches one that was created without being stored in
    // SQLOkno.
    const auto windows = QApplication::topLevelWidgets().size();
    ProgressPush(*record_, "A");
    ProgressOfferCancel(*record_);
    ProgressPop(*record_);
    ProgressPop(*record_);
    EXPECT_EQ(record_->ProgressDepth, 0);
    EXPECT_EQ(SQLOkno, nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_TRUE(other_->isEnabled());
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ProgressWindow, LevelsShowTheirTextsAndTheLastClosesTheWindow) {
    QWidget disabledBefore;
    // Closing the progress window may enable only what it disabled itself: this window was
    // disabled earlier and must stay so.
    disabledBefore.setEnabled(false);
    disabledBefore.show();
    QWidget hidden;
    // Nonzero values, so that the check for zeros after the last pop can fail.
    record_->ProgressValues = {1, 2, 3, 4};

    ProgressPush(*record_, "Zavírá se databáze..."_cp);
    ASSERT_NE(SQLOkno, nullptr);
    EXPECT_TRUE(SQLOkno->isVisible());
    EXPECT_EQ(SQLOkno->windowTitle(), "SQL");
    EXPECT_EQ(SQLOkno->size(), QSize(292, 73));
    EXPECT_EQ(SQLOkno->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_EQ(SQLOkno->Panel1->geometry(), QRect(0, 0, 292, 73));
    EXPECT_FALSE(SQLOkno->BitBtn_Storno->isVisible());
    EXPECT_EQ(Shown(), "Zavírá se databáze..."_cp.str());
    EXPECT_FALSE(other_->isEnabled());
    EXPECT_TRUE(SQLOkno->isEnabled());
    EXPECT_EQ(SQLOkno->DisabledWindows.size(), 1u); // only the window that took input
    EXPECT_TRUE(hidden.isEnabled());
    // The longest message of a connection to the test database fits.
    ProgressSetShownMessage("Otevírá se databáze \"dbsettings_test\"... (connect: 3. pokus)"_cp);
    EXPECT_EQ(CutOffParts(*SQLOkno), std::vector<std::string>());
    // Put back before the next level opens, because popping "B" must bring this sentence back.
    ProgressSetShownMessage("Zavírá se databáze..."_cp);

    ProgressPush(*record_, "B");
    EXPECT_EQ(Shown(), "B");
    EXPECT_EQ(record_->ProgressDepth, 2);
    ProgressPop(*record_);
    EXPECT_EQ(Shown(), "Zavírá se databáze..."_cp.str());
    ProgressPop(*record_);
    EXPECT_EQ(SQLOkno, nullptr);
    EXPECT_EQ(record_->ProgressDepth, 0);
    EXPECT_TRUE(other_->isEnabled());
    EXPECT_FALSE(disabledBefore.isEnabled());
    EXPECT_EQ(record_->ProgressValues, (std::array<std::int32_t, 4>{}));
}

// The window grows downwards only: its corner stays, and the height goes from 73 to 120. The
// button's top at 80 lies below the old bottom edge, and its bottom at 80 + 25 = 105 fits the new
// one.
TEST_F(ProgressWindow, OfferingCancelGrowsTheWindowUntilItCloses) {
    ProgressPush(*record_, "A");
    const QPoint topLeft = SQLOkno->pos();
    QCursor::setPos(0, 0);
    ProgressOfferCancel(*record_);
    EXPECT_EQ(SQLOkno->pos(), topLeft);
    EXPECT_EQ(SQLOkno->size(), QSize(292, 120));
    EXPECT_EQ(SQLOkno->Panel1->geometry(), QRect(0, 0, 292, 120));
    EXPECT_TRUE(SQLOkno->BitBtn_Storno->isVisible());
    EXPECT_EQ(SQLOkno->BitBtn_Storno->geometry(), QRect(195, 80, 75, 25));
    EXPECT_EQ(SQLOkno->BitBtn_Storno->text(), ToQString("&Storno"));
    EXPECT_EQ(CutOffParts(*SQLOkno), std::vector<std::string>());
    ProgressPush(*record_, "B");
    EXPECT_EQ(SQLOkno->size(), QSize(292, 120)); // never smaller again
    ProgressPop(*record_);
    ProgressPop(*record_);

    // The last pop destroyed the grown window, so this push must start again with the small size,
    // no button and no cancel request.
    ProgressPush(*record_, "C");
    EXPECT_EQ(SQLOkno->size(), QSize(292, 73));
    EXPECT_FALSE(SQLOkno->BitBtn_Storno->isVisible());
    EXPECT_FALSE(SQLOkno->CancelRequested);
}

TEST_F(ProgressWindow, HundredLevelTextsAreKept) {
    for (int level = 1; level <= 101; ++level)
        ProgressPush(*record_, std::to_string(level));
    EXPECT_EQ(Shown(), "101");
    // LevelTexts holds the texts covered by the shown one: with "101" on the panel, the newest
    // covered text is "100".
    EXPECT_EQ(SQLOkno->LevelTexts.back(), "100");
    ProgressPop(*record_);
    EXPECT_EQ(Shown(), "100");
    ProgressPop(*record_);
    EXPECT_EQ(Shown(), "99");
}

// A tenth of each channel is rounded half to even and then subtracted. For 255 the tenth is 25.5,
// rounded to 26, giving 229; for 245 it is 24.5, rounded to 24, giving 221; for 5 it is 0.5,
// rounded to 0, so 5 stays. Rounding the product 229.5 instead would give 230.
TEST_F(ProgressWindow, PanelIsTenPercentDarkerRoundedHalfToEven) {
    const QPalette original = QApplication::palette();
    const std::pair<QColor, QColor> cases[] = {
        {QColor(192, 192, 192), QColor(173, 173, 173)},
        {QColor(240, 240, 240), QColor(216, 216, 216)},
        {QColor(255, 245, 5), QColor(229, 221, 5)},
        {QColor(15, 0, 25), QColor(13, 0, 23)},
    };
    for (const auto& [face, darker] : cases) {
        QPalette palette = original;
        palette.setColor(QPalette::Button, face);
        QApplication::setPalette(palette);
        // A new window for each palette, opened after the palette is set.
        ProgressPush(*record_, "A");
        EXPECT_EQ(SQLOkno->Panel1->palette().color(QPalette::Window), darker)
            << face.name().toStdString();
        ProgressPop(*record_);
    }
    // The palette belongs to the whole application and would otherwise colour later tests.
    QApplication::setPalette(original);
}

TEST_F(ProgressWindow, MessagesAreProcessedOnlyWithThePointerInsideTheButton) {
    ProgressPush(*record_, "A");
    QCursor::setPos(0, 0);
    ProgressOfferCancel(*record_);
    const QRect button = StornoOnScreen();
    const int left = button.x(), top = button.y();
    // One past the last pixel, unlike QRect::right() and bottom(). The edges themselves count as
    // outside: with a width of 75, offsets 1 to 74 from the left are inside, while 0 and 75 are
    // not.
    const int right = left + button.width(), bottom = top + button.height();
    struct Case {
        QPoint pointer;
        bool inside;
    };
    const Case cases[] = {
        {{left + 1, top + 1}, true}, {{right - 1, bottom - 1}, true}, {{left, top + 10}, false},
        {{left + 10, top}, false},   {{right, top + 10}, false},      {{left + 10, bottom}, false},
    };
    for (const Case& c : cases) {
        QCursor::setPos(c.pointer);
        // Empties the queue first, so that the call posted below is handled by ProgressOfferCancel
        // or not at all.
        QCoreApplication::processEvents();
        bool processed = false;
        // The queued call runs only when something processes window messages, so the flag tells
        // whether the offer did.
        QMetaObject::invokeMethod(
            SQLOkno, [&processed] { processed = true; }, Qt::QueuedConnection);
        ProgressOfferCancel(*record_);
        EXPECT_EQ(processed, c.inside) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_EQ(ScreenCursor(), c.inside ? crDefault : crSQLWait);
        // With the pointer outside, the posted call is still waiting and refers to the local flag;
        // it must run before the flag goes out of scope.
        QCoreApplication::processEvents();
    }
}

TEST_F(ProgressWindow, StornoAsksWhetherToCancel) {
    const std::pair<const char*, bool> cases[] = {{"&Ne", false}, {"&Ano", true}};
    for (const auto& [answer, cancel] : cases) {
        ProgressPush(*record_, "A");
        // The first offer only brings up the button. With the pointer away from it no messages are
        // processed, and the button's place can then be read for the real pointer position.
        QCursor::setPos(0, 0);
        ProgressOfferCancel(*record_);
        QCursor::setPos(StornoOnScreen().center());
        ModalAnswerer answerer({ClickButton(answer)});
        // A click waiting for the next processing of window messages.
        QMetaObject::invokeMethod(SQLOkno->BitBtn_Storno, &QPushButton::click,
                                  Qt::QueuedConnection);
        // This handles the waiting click, which opens the modal question; the answerer replies to
        // it before the call returns. "&Ne" must leave CancelRequested false.
        ProgressOfferCancel(*record_);
        EXPECT_EQ(SQLOkno->CancelRequested, cancel) << answer;
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, "Varování"_cp.str());
        EXPECT_EQ(answerer.shown()[0].labels,
                  std::vector<std::string>{"Chcete opravdu operaci přerušit ?"_cp});
        ProgressPop(*record_);
    }
}

// "&Storno" appears with the focus of the active progress window, so that Enter or Space
// presses it at once.
TEST_F(ProgressWindow, OfferedStornoTakesTheFocus) {
    ProgressPush(*record_, "A");
    SQLOkno->activateWindow();
    // A widget reports focus only in the active window, so activation has to be complete before
    // the offer.
    ASSERT_TRUE(QTest::qWaitForWindowActive(SQLOkno));
    QCursor::setPos(0, 0);
    ProgressOfferCancel(*record_);
    EXPECT_TRUE(SQLOkno->BitBtn_Storno->hasFocus());
    ProgressPop(*record_);
}

// Enter on the focused Storno presses it, as a click does.
TEST_F(ProgressWindow, EnterOnTheFocusedStornoAsks) {
    ProgressPush(*record_, "A");
    QCursor::setPos(0, 0);
    ProgressOfferCancel(*record_);
    QCursor::setPos(StornoOnScreen().center());
    SQLOkno->activateWindow();
    SQLOkno->BitBtn_Storno->setFocus();
    ModalAnswerer answerer({ClickButton("&Ano")});
    // The key is queued so that it arrives while the next offer processes messages, the same path
    // as a real key press during a wait.
    QMetaObject::invokeMethod(
        SQLOkno->BitBtn_Storno, [this] { QTest::keyClick(SQLOkno->BitBtn_Storno, Qt::Key_Return); },
        Qt::QueuedConnection);
    ProgressOfferCancel(*record_);
    EXPECT_TRUE(SQLOkno->CancelRequested);
    EXPECT_EQ(answerer.shown().size(), 1u);
    ProgressPop(*record_);
}

TEST_F(ProgressWindow, ScreenCursorsAsShown) {
    SetScreenCursor(crSQLWait);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    // The shape says only that the cursor is some bitmap; comparing the images proves which one.
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().toImage(),
              SQLWaitCursor().pixmap().toImage());
    SetScreenCursor(crHourGlass);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ProgressPush(*record_, "A");
    EXPECT_EQ(SQLOkno->Panel1->cursor().shape(), Qt::BitmapCursor);
}

} // namespace

/*
 * Photographs the progress window first as it opens and then with the cancel button and a retry
 * text. The window is not modal, so the test saves the pictures directly between the progress
 * calls.
 */
#include "Screenshot.h"

#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/progress/SQLOkno.h"

#include <QCursor>
#include <memory>

using namespace dbs;
using namespace dbs::test;

using Screenshots = WidgetTest;

TEST_F(Screenshots, ProgressWindow) {
    InstallSQLOkno();
    const auto record = std::make_unique<TSQL>();
    record->ShowProgress = true;
    ProgressPush(*record, "Otevírá se databáze \"dbsettings\"... (connect)"_cp);
    ASSERT_NE(SQLOkno, nullptr);
    SaveScreenshot(*SQLOkno, "progress-window");
    QCursor::setPos(0, 0); // away from "&Storno": nothing is processed
    ProgressOfferCancel(*record);
    ProgressSetShownMessage("Otevírá se databáze \"dbsettings\"... (connect: 2. pokus)"_cp);
    SaveScreenshot(*SQLOkno, "progress-window-cancel");
    // Closes the only level, and the window with it, while the record still exists.
    ProgressPop(*record);
}

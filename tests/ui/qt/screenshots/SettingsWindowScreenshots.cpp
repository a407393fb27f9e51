/*
 * Photographs the settings window with Bin set to 1 and to 0 in its INI file, each time from a
 * fresh temporary folder.
 */
#include "Screenshot.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/Files.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/MessageWindow.h"
#include "ui/qt/settings/SettingsWindow.h"

#include <QTest>

using namespace dbs;
using namespace dbs::test;

using Screenshots = WidgetTest;

namespace {

// The files are written before the form is built on that folder. The folder is declared first, so
// it outlives the form.
void PhotographSettingsWindow(const std::string& bin, const std::string& name) {
    TempFolder folder;
    WriteBytes(folder.file("dbsettings.ini"), "[Ini]\r\nBin=" + bin + "\r\n");
    WriteBytes(folder.file("DB.ini"), "[Databáze]\r\nHost=localhost\r\nUser=účetní\r\n"
                                      "Database=sklad\r\nMaxSegmentSQL=131072\r\n"_cp);
    WriteBytes(folder.file("libmysqlclient.so"), "");
    InstallMessageWindows();
    TForm1 form("", folder.file("dbsettings"));
    form.show();
    // Waits until the window is really on screen, so that the picture shows its final layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    SaveScreenshot(form, name);
    form.close();
}

} // namespace

TEST_F(Screenshots, SettingsWindow) {
    PhotographSettingsWindow("1", "settings-window");
    PhotographSettingsWindow("0", "settings-window-without-sizes");
}

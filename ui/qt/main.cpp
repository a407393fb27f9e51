// Program start: the client library is asked for first (the first connection test loads it)
// and released last; then the application object, the message windows and the progress window
// (which the database layer uses) are installed, and the settings window is shown until it closes.

#include "clientlib/mysql.h"
#include "platform/DynamicLibrary.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "ui/SettingsActions.h"
#include "ui/qt/dialogs/MessagesCZ.h"
#include "ui/qt/progress/SQLOkno.h"
#include "ui/qt/settings/SettingsWindow.h"

#include <QApplication>
#include <optional>

using namespace dbs;

int main(int argc, char* argv[]) {
    // Before anything loads a library.
    RestrictLibrarySearch();
    // Only the first argument counts: the main program's command line, started after OK. It
    // is taken before Qt sees the arguments, since Qt removes options of its own from them.
    const std::optional<std::string> launchCommand =
        argc > 1 ? FromUtf8(argv[1]) : std::optional<std::string>(std::string());

    // Asked for before anything else and released after everything else, whatever the outcome.
    ClientLibraryModule clientLibrary;
    QApplication app(argc, argv);
    InstallMessageWindows();
    InstallSQLOkno();

    const std::optional<std::string> programFile = ExecutablePath();
    if (!ReportStartProblems(programFile.has_value(), launchCommand.has_value(),
                             ShowSettingsMessage))
        return 1;

    TForm1 Form1(launchCommand.value_or(std::string()), *programFile);
    QObject::connect(&Form1, &QDialog::finished, &app, &QCoreApplication::quit);
    Form1.show();
    return app.exec();
}

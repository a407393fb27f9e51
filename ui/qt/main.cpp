// Program start: the client library is asked for first (the first connection test loads it)
// and released last; then the application object exists, and the shared start shows the
// settings window until it closes.

#include "clientlib/mysql.h"
#include "platform/DynamicLibrary.h"
#include "platform/Text.h"
#include "ui/ProgramStart.h"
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
    return RunSettingsProgram(
        launchCommand, [&app](const std::string& launch, const std::string& programFile) {
            TForm1 Form1(launch, programFile);
            QObject::connect(&Form1, &QDialog::finished, &app, &QCoreApplication::quit);
            Form1.show();
            return app.exec();
        });
}

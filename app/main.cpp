#include "clientlib/mysql.h"
#include "platform/Text.h"

#include <QApplication>
#include <QWidget>

using namespace dbs;

int main(int argc, char* argv[]) {
    // Loaded before anything else and unloaded after everything else, whatever the outcome.
    ClientLibraryModule clientLibrary;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(ToQString("Nastavení databáze"_cp));
    window.setFixedSize(327, 320);
    window.show();
    return app.exec();
}

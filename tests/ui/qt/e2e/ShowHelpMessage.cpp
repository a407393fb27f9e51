// Shows the message of a failed connection test with {OK, Nápověda}, as the message window of
// the settings program shows it, until OK or the close box closes it; its help button opens the
// administrators' guide beside this program.
#include "platform/Cp1250Literal.h"
#include "ui/MessageWindow.h"

#include <QApplication>

using namespace dbs;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    (void)ShowMessageForm("Při pokusu o připojení k databázi došlo k chybě...\rAccess denied for "
                          "user 'ucetni'@'localhost' (using password: YES)"_cp,
                          kKindError, kButtonsOk | kButtonHelp, 0);
    return 0;
}

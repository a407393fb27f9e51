// Shows one window of the Win32 front end until a key or the close box closes it, so that a
// screenshot can be taken of it:
//   dbs_win32_show message KIND   the message window of that kind with {Yes, No}
//   dbs_win32_show buttons        the message window with all nine buttons and their pictures
//   dbs_win32_show dialog         the localised dialog as the progress window asks
//   dbs_win32_show help           the message of a failed connection test with {OK, Help}
//   dbs_win32_show progress       the progress window of a retried connection, offering
//                                 "&Storno", until the cancel is confirmed
#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"
#include "ui/LocalizedDialog.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageWindow.h"
#include "ui/win32/glue/AccessibleControls.h"
#include "ui/win32/progress/SQLOkno.h"

#include <cstdlib>
#include <cstring>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

using namespace dbs;

int main(int argc, char* argv[]) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    AnswerReadersForControls();
    if (argc == 3 && std::strcmp(argv[1], "message") == 0) {
        const auto kind = MessageKind(std::atoi(argv[2]));
        (void)ShowMessageForm("Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může "
                              "způsobit nefunkčnost celého programu !"_cp,
                              kind, kButtonsYesNo, 0);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "buttons") == 0) {
        (void)ShowMessageForm("Všech devět tlačítek."_cp, kKindConfirmation,
                              AllMessageFormButtons(), 0);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "help") == 0) {
        (void)ShowMessageForm("Při pokusu o připojení k databázi došlo k chybě...\rAccess denied "
                              "for user 'ucetni'@'localhost' (using password: YES)"_cp,
                              kKindError, kButtonsOk | kButtonHelp, 0);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "dialog") == 0) {
        (void)ShowLocalizedDialog("Chcete opravdu operaci přerušit ?"_cp, kKindWarning,
                                  kButtonsYesNo, 0);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "progress") == 0) {
        InstallSQLOkno();
        TSQL record;
        record.ShowProgress = true;
        ProgressPush(record, "Otevírá se databáze \"účetnictví\"... (connect: 1. pokus)"_cp);
        ProgressOfferCancel(record);
        while (!ProgressCancelRequested())
            InstalledWindowMessages()->WaitAndProcess(true, std::chrono::milliseconds(50));
        ProgressPop(record);
        return 0;
    }
    return 2;
}

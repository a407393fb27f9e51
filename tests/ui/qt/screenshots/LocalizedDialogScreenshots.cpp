/*
 * Opens the localized dialog in three situations and saves a picture of each. Every answerer is
 * set up before its dialog, because the call returns only after the dialog is closed.
 */
#include "Screenshot.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/LocalizedDialog.h"

using namespace dbs;
using namespace dbs::test;

using Screenshots = WidgetTest;

TEST_F(Screenshots, LocalizedDialog) {
    {
        // The progress window's question before it cancels.
        ModalAnswerer answerer({Photograph("localized-question")});
        ShowLocalizedDialog("Chcete opravdu operaci přerušit ?"_cp, kKindWarning, kButtonsYesNo, 0);
    }
    {
        ModalAnswerer answerer({Photograph("localized-all-buttons")});
        ShowLocalizedDialog("Všechna tlačítka standardního dialogu."_cp, kKindConfirmation,
                            MessageButtons{0x07FF}, 0);
    }
    {
        // The note that the help button brings.
        ModalAnswerer answerer(
            {ClickButton("&Nápověda"_cp), Photograph("localized-help-note"), CloseBox()});
        // The answers are used in order: help opens the note, Photograph saves and closes it, and
        // CloseBox ends the dialog that is still open underneath.
        ShowLocalizedDialog("Chyba při čtení."_cp, kKindError, kButtonsOk | kButtonHelp, 0);
    }
}

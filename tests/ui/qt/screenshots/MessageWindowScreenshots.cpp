/*
 * Shows the message window in each kind, with every button and with a long text, and saves a
 * picture each time. ShowMessageForm blocks until its window closes, so a ModalAnswerer holding
 * Photograph is prepared first; it takes the picture and closes the window.
 */
#include "Screenshot.h"

#include "platform/Cp1250Literal.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/dialogs/MessagesCZ.h"

using namespace dbs;
using namespace dbs::test;

using Screenshots = WidgetTest;

TEST_F(Screenshots, MessageWindowOfEachKind) {
    struct Shot {
        const char* name;
        MessageKind kind;
        std::string text;
        MessageButtons buttons;
    };
    const Shot shots[] = {
        {"message-warning", kKindWarning, "Opravdu chcete uložit nastavení databáze ?"_cp,
         kButtonsYesNo},
        {"message-error", kKindError,
         "Při pokusu o připojení k databázi došlo k chybě...\rAccess denied for user 'root'@'localhost' (using password: YES)"_cp,
         kButtonsOk},
        {"message-information", kKindInformation, "Připojení proběhlo v pořádku..."_cp, kButtonsOk},
        {"message-confirmation", kKindConfirmation, "Chcete pokračovat ?"_cp,
         kButtonYes | kButtonNo | kButtonCancel},
        {"message-custom", kKindCustom, "Zpráva bez ikony."_cp, kButtonsOk},
    };
    for (const Shot& shot : shots) {
        // One answerer for each window, living until the end of the pass, so that its single
        // answer goes to this shot.
        ModalAnswerer answerer({Photograph(shot.name)});
        ShowMessageForm(shot.text, shot.kind, shot.buttons, 0);
    }
}

TEST_F(Screenshots, MessageWindowWithEveryButton) {
    ModalAnswerer answerer({Photograph("message-all-buttons")});
    // All sixteen bits are set, although the text speaks of nine buttons. The doubled && shows a
    // plain ampersand instead of marking an access key.
    ShowMessageForm("Všech devět tlačítek: &Ano, &Ne, &OK, &Storno, Př&erušit, O&pakovat, "
                    "&Ignorovat, &Všechny && &Nápověda."_cp,
                    kKindConfirmation, MessageButtons{0xFFFF}, 0);
}

TEST_F(Screenshots, MessageWindowWithALongText) {
    std::string text = "Nastavení se nepodařilo uložit.\r\r"_cp;
    // Twelve repeats make one paragraph far too long for a single line, so the picture shows how
    // the text wraps.
    for (int i = 0; i < 12; ++i)
        text += "Soubor DB.ini v adresáři programu nelze zapsat, zkontrolujte prosím práva. "_cp;
    ModalAnswerer answerer({Photograph("message-long-text")});
    ShowMessageForm(text, kKindError, kButtonOk | kButtonRetry | kButtonHelp, 0);
}

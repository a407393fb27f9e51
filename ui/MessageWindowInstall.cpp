/*
 * The installed callback drops the dialog's result, since {OK} offers no choice.
 */
#include "settings/ErrorWindow.h"
#include "ui/MessageWindow.h"

namespace dbs {

void InstallMessageWindows() {
    SetErrorWindow(
        [](const std::string& text) { (void)ShowSettingsMessage(text, kKindError, kButtonsOk); });
}

} // namespace dbs

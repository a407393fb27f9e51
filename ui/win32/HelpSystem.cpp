/*
 * Shows the same note with an OK button for each topic; the topic number is ignored.
 */
#include "ui/win32/HelpSystem.h"

#include "platform/Cp1250Literal.h"
#include "ui/win32/LocalizedDialog.h"

namespace dbs {

void ShowHelpTopic(std::int32_t /*helpContext*/) {
    ShowLocalizedDialog("Nápověda k tomuto hlášení není k dispozici."_cp, kKindInformation,
                        kButtonsOk, 0);
}

} // namespace dbs

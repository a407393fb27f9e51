#include "ui/HelpSystem.h"

#include "platform/Cp1250Literal.h"
#include "ui/LocalizedDialog.h"

namespace dbs {

void ShowHelpTopic(std::int32_t /*helpContext*/) {
    ShowLocalizedDialog("Nápověda k tomuto hlášení není k dispozici."_cp, kKindInformation,
                        kButtonsOk, 0);
}

} // namespace dbs

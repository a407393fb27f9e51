/*
 * Answers a help button with the guide's page, or else with a note.
 */
#include "ui/HelpSystem.h"

#include "platform/Cp1250Literal.h"
#include "settings/Workstation.h"
#include "ui/GuideBrowser.h"
#include "ui/GuideSections.h"
#include "ui/LocalizedDialog.h"

namespace dbs {

void ShowHelpTopic(std::int32_t /*helpContext*/, const std::string& messageText) {
    // A missing guide skips the browser; that and a failed opening both fall through to the note.
    if (const auto guide = GuideFileFor(ProgramDir());
        guide && OpenInBrowser(*guide, GuideSectionOf(messageText)))
        return;
    ShowLocalizedDialog("Nápověda k tomuto hlášení není k dispozici."_cp, kKindInformation,
                        kButtonsOk, 0);
}

} // namespace dbs

#include "ui/qt/settings/WindowConnectionTest.h"

#include "settings/ConnectionCheck.h"
#include "settings/ConnectionTimeouts.h"
#include "ui/qt/dialogs/MessagesCZ.h"
#include "ui/qt/progress/DisabledWindows.h"

#include <memory>

namespace dbs {

void RunWindowConnectionTest(const std::string& host, const std::string& user,
                             const std::string& password, const std::string& database,
                             const std::string& appIniPath) {
    // A fresh record per test. Its progress window shows the attempts and offers "&Storno".
    const auto record = std::make_unique<TSQL>();
    record->ShowProgress = true;
    record->Timeouts = ReadConnectionTimeouts(appIniPath);
    // While the server is waited for the windows keep repainting; they take no input, so that
    // no second test starts and OK does not save meanwhile.
    std::vector<DisabledWindow> disabled = DisableOtherWindows(nullptr);
    const ConnectionOutcome outcome = CheckConnection(*record, host, user, password, database);
    EnableWindowsAgain(disabled);
    (void)ShowMessageForm(outcome.Text, outcome.Connected ? kKindInformation : kKindError,
                          kButtonsOk, 0);
}

} // namespace dbs

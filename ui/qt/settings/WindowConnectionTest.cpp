/*
 * Runs the shared connection test on the given values and shows its messages through
 * ShowSettingsMessage.
 */
#include "ui/qt/settings/WindowConnectionTest.h"

#include "ui/SettingsActions.h"
#include "ui/qt/dialogs/MessagesCZ.h"
#include "ui/qt/progress/DisabledWindows.h"

namespace dbs {

void RunWindowConnectionTest(const std::string& host, const std::string& user,
                             const std::string& password, const std::string& database,
                             const std::string& appIniPath) {
    // TestConnection decides when the work runs; the windows are disabled just before it and
    // enabled again from the same list right after.
    const auto blocked = [](const std::function<void()>& work) {
        std::vector<DisabledWindow> disabled = DisableOtherWindows(nullptr);
        work();
        EnableWindowsAgain(disabled);
    };
    TestConnection({host, user, password, database}, appIniPath, blocked, ShowSettingsMessage);
}

} // namespace dbs

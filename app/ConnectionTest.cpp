#include "app/ConnectionTest.h"

#include "app/ConnectionTimeouts.h"
#include "dialogs/MessagesCZ.h"
#include "platform/Cp1250Literal.h"
#include "sql/OpenClose.h"
#include "sql/window/DisabledWindows.h"

#include <memory>

namespace dbs {

namespace {

// The window has no field for the port.
constexpr std::int32_t kPort = 3306;

} // namespace

void RunConnectionTest(const std::string& host, const std::string& user,
                       const std::string& password, const std::string& database,
                       const std::string& appIniPath) {
    // A fresh record per test. Its progress window shows the attempts and offers "&Storno".
    const auto record = std::make_unique<TSQL>();
    record->ShowProgress = true;
    record->Timeouts = ReadConnectionTimeouts(appIniPath);
    std::string msg;
    // While the server is waited for the windows keep repainting; they take no input, so that
    // no second test starts and OK does not save meanwhile.
    std::vector<DisabledWindow> disabled = DisableOtherWindows(nullptr);
    const std::int32_t code = SQLOpen(*record, host, user, password, database, kPort, msg);
    EnableWindowsAgain(disabled);
    if (code == 0) {
        static_cast<void>(
            ShowMessageForm("Připojení proběhlo v pořádku..."_cp, kKindInformation, kButtonsOk, 0));
        static_cast<void>(SQLClose(*record));
        return;
    }
    static_cast<void>(
        ShowMessageForm("Při pokusu o připojení k databázi došlo k chybě...\r"_cp + msg, kKindError,
                        kButtonsOk, 0));
}

} // namespace dbs

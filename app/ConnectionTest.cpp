#include "app/ConnectionTest.h"

#include "dialogs/MessagesCZ.h"
#include "platform/Cp1250Literal.h"
#include "sql/OpenClose.h"

#include <memory>

namespace dbs {

namespace {

// The window has no field for the port.
constexpr std::int32_t kPort = 3306;

} // namespace

void RunConnectionTest(const std::string& host, const std::string& user,
                       const std::string& password, const std::string& database) {
    // A fresh record per test, so its progress window stays off.
    const auto record = std::make_unique<TSQL>();
    std::string msg;
    if (SQLOpen(*record, host, user, password, database, kPort, msg) == 0) {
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

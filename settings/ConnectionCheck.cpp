#include "settings/ConnectionCheck.h"

#include "platform/Cp1250Literal.h"
#include "sql/OpenClose.h"

namespace dbs {

namespace {

// The settings have no port of their own.
constexpr std::int32_t kPort = 3306;

} // namespace

ConnectionOutcome CheckConnection(TSQL& record, const std::string& host, const std::string& user,
                                  const std::string& password, const std::string& database) {
    std::string msg;
    if (SQLOpen(record, host, user, password, database, kPort, msg) != 0)
        return {false, "Při pokusu o připojení k databázi došlo k chybě...\r"_cp + msg};
    (void)SQLClose(record);
    return {true, "Připojení proběhlo v pořádku..."_cp};
}

} // namespace dbs

#pragma once
// The connection test without any widget: opens the database with the given values on a fresh
// record and closes it again, giving the outcome as the settings window words it. The window
// shows the text in a message window, the command line prints it.

#include "sql/SQLUnit.h"

#include <string>

namespace dbs {

struct ConnectionOutcome {
    bool Connected = false;
    // "Připojení proběhlo v pořádku...", or "Při pokusu o připojení k databázi došlo k
    // chybě...\r" followed by the database layer's message.
    std::string Text;
};

// Opens database on record (fresh, prepared by its owner) with the texts exactly as given and
// the port 3306, then closes it again when it opened. Writes nothing and changes no
// configuration value.
[[nodiscard]] ConnectionOutcome CheckConnection(TSQL& record, const std::string& host,
                                                const std::string& user,
                                                const std::string& password,
                                                const std::string& database);

} // namespace dbs

#pragma once
// The connection test without any widget: opens the database with the given values on a fresh
// record and closes it again, giving the outcome as the settings window words it. The window
// shows the text in a message window, the command line prints it.

#include "sql/ConnectionFacts.h"
#include "sql/ConnectionStep.h"
#include "sql/SQLUnit.h"

#include <optional>
#include <string>

namespace dbs {

struct ConnectionOutcome {
    bool Connected = false;
    // "Připojení proběhlo v pořádku..." with the connection's facts, or "Při pokusu o
    // připojení k databázi došlo k chybě...\r" followed by the database layer's message and,
    // after a blank line, the failing step's advice and what a local server start did.
    std::string Text;
    // The failing step; nullopt on success or when no step can be named.
    std::optional<ConnectionStep> Step;
    // The client library's error number; 0 on success or when the library was not asked.
    unsigned int Code = 0;
    // The database layer's message of a failure.
    std::string Message;
    // Of a working connection.
    ConnectionFacts Facts;
    double Seconds = 0;
    TSQLLocalServerReport LocalServer;
};

// Opens database on record (fresh, prepared by its owner) with the texts exactly as given and
// the port 3306, then closes it again when it opened. A host that is a name is looked up first
// within the connect bound. Writes nothing and changes no configuration value.
[[nodiscard]] ConnectionOutcome CheckConnection(TSQL& record, const std::string& host,
                                                const std::string& user,
                                                const std::string& password,
                                                const std::string& database);

} // namespace dbs

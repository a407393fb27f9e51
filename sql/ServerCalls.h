#pragma once
// The client library calls of a connection that wait on the server, each group made as one
// piece of work off the window thread (sql/OffWindowThread.h).

#include "sql/SQLUnit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbs {

// What one connection attempt asks for. Each hand-over to the client library's thread costs two
// thread wake-ups, so what follows a successful connect goes in the same call: the statements,
// then, when selectTries is set, the selection of database by SelectDatabase's rule.
struct ConnectionRequest {
    std::string host;
    std::string user;
    std::string password;
    std::string database;
    std::int32_t port = 0;
    TSQLTimeouts timeouts;
    std::vector<std::string> statements = {};
    std::optional<int> selectTries = {};
};

// How an attempt ended: its handle (null when mysql_init failed), its error number (0
// connected) and, when it failed, the library's error text. When it connected: what each
// statement returned, and what the deciding mysql_select_db returned if one was asked for.
struct AttemptResult {
    MYSQL* handle = nullptr;
    unsigned int error = 0;
    std::string errorText;
    std::vector<int> statementResults;
    std::optional<int> selectResult;
};

// mysql_init with a null argument, the handle's login character set and timeouts, then
// mysql_real_connect and, when connected, what the request asks to follow. nullopt when
// cancellable and the user cancelled meanwhile: the attempt is left to end on its own thread,
// which then closes its handle.
[[nodiscard]] std::optional<AttemptResult>
ConnectAttempt(const TSQL& record, const ConnectionRequest& request, bool cancellable);

// Sends each statement with mysql_query on handle, one after the other; what each call returned.
[[nodiscard]] std::vector<int> SendStatements(const TSQL& record, MYSQL* handle,
                                              const std::vector<std::string>& statements);

// mysql_select_db on handle until a call returns 0, at most tries times, then once more; what
// that last call returned.
[[nodiscard]] int SelectDatabase(const TSQL& record, MYSQL* handle, const std::string& database,
                                 int tries);

// LocalServerStart on a copy of server, which then holds the lookup's findings.
[[nodiscard]] ServerStartCode StartLocalServer(const TSQL& record, TLokalniSQLServer& server,
                                               std::string& msg);

} // namespace dbs

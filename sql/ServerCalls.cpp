/*
 * Wraps the calls that wait on the server in work objects and hands them to RunOffWindowThread.
 * Each object holds its own copies of the texts it needs and keeps its outcome in members, which
 * the public functions read after the run. An attempt creates its handle, sets the options and
 * connects, and only then sends the statements and selects the database. Only a connection attempt
 * can be cancelled; shared ownership lets its work outlive the caller.
 */
#include "sql/ServerCalls.h"

#include "clientlib/mysql.h"
#include "sql/OffWindowThread.h"

#include <errmsg.h>
#include <memory>

namespace dbs {

namespace {

// The suite's texts are Windows-1250 bytes: names, password and statements go as they are.
constexpr const char* kLoginCharacterSet = "cp1250";

// A library without mysql_options keeps its own defaults.
void SetOptions(MYSQL* handle, const TSQLTimeouts& timeouts) {
    if (dbs::mysql_options == nullptr)
        return;
    (void)dbs::mysql_options(handle, MYSQL_SET_CHARSET_NAME, kLoginCharacterSet);
    (void)dbs::mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeouts.ConnectSeconds);
    (void)dbs::mysql_options(handle, MYSQL_OPT_READ_TIMEOUT, &timeouts.ReadSeconds);
    (void)dbs::mysql_options(handle, MYSQL_OPT_WRITE_TIMEOUT, &timeouts.WriteSeconds);
}

// A failing statement does not stop the ones after it, so results and statements match index by
// index.
std::vector<int> SendEach(MYSQL* handle, const std::vector<std::string>& statements) {
    std::vector<int> results;
    for (const std::string& statement : statements)
        results.push_back(dbs::mysql_query(handle, statement.c_str()));
    return results;
}

// The last call decides, even after a success. With tries 3, a database that selects at once costs
// two calls and one that never does costs four; with tries 0 there is one call.
int SelectUntilSelected(MYSQL* handle, const std::string& database, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (dbs::mysql_select_db(handle, database.c_str()) == 0)
            break;
    }
    return dbs::mysql_select_db(handle, database.c_str());
}

class AttemptWork final : public ClientCall {
public:
    explicit AttemptWork(ConnectionRequest request) : request_(std::move(request)) {}

    void Run() override {
        result.handle = dbs::mysql_init(nullptr);
        if (result.handle == nullptr) {
            // mysql_errno and mysql_error need a handle; this is the library's own text.
            result.error = CR_OUT_OF_MEMORY;
            result.errorText = "MySQL client ran out of memory";
            return;
        }
        // Has to come before mysql_real_connect, which works with the character set and timeouts
        // already on the handle.
        SetOptions(result.handle, request_.timeouts);
        // An empty socket text goes as a null pointer: the Linux client library takes an empty
        // name for a path, so "localhost" could never reach the server through its default
        // socket or MYSQL_UNIX_PORT. What mysql_real_connect returns is not used: the error
        // number decides.
        (void)dbs::mysql_real_connect(result.handle, request_.host.c_str(), request_.user.c_str(),
                                      request_.password.c_str(), request_.database.c_str(),
                                      static_cast<unsigned int>(request_.port), nullptr, 0);
        result.error = dbs::mysql_errno(result.handle);
        if (result.error != 0) {
            // The text belongs to the handle, so it is copied. The handle is not closed here and
            // passes to the caller together with the error.
            const char* text = dbs::mysql_error(result.handle);
            result.errorText = text != nullptr ? text : "";
            return;
        }
        result.statementResults = SendEach(result.handle, request_.statements);
        // Tests whether a count was given, not its value: 0 still selects once, and an unset count
        // leaves selectResult empty.
        if (request_.selectTries)
            result.selectResult =
                SelectUntilSelected(result.handle, request_.database, *request_.selectTries);
    }

    // Nobody takes the handle over any more.
    void Abandon() override {
        if (result.handle != nullptr)
            dbs::mysql_close(result.handle);
        // Makes a repeated call close nothing.
        result.handle = nullptr;
    }

    AttemptResult result;

private:
    // A copy, since a cancelled attempt may still be using it after the caller's request is gone.
    const ConnectionRequest request_;
};

class StatementsWork final : public ClientCall {
public:
    StatementsWork(MYSQL* handle, std::vector<std::string> statements)
        : handle_(handle), statements_(std::move(statements)) {}

    void Run() override { results = SendEach(handle_, statements_); }

    std::vector<int> results;

private:
    // Borrowed: the connection stays open when the work is done.
    MYSQL* const handle_;
    const std::vector<std::string> statements_;
};

class SelectWork final : public ClientCall {
public:
    SelectWork(MYSQL* handle, std::string database, int tries)
        : handle_(handle), database_(std::move(database)), tries_(tries) {}

    void Run() override { result = SelectUntilSelected(handle_, database_, tries_); }

    int result = 0;

private:
    MYSQL* const handle_;
    const std::string database_;
    const int tries_;
};

class ServerStartWork final : public ClientCall {
public:
    explicit ServerStartWork(TLokalniSQLServer installation) : server(std::move(installation)) {}

    void Run() override { code = LocalServerStart(server, msg); }

    TLokalniSQLServer server;
    std::string msg;
    ServerStartCode code = kServerStartRequested;
};

} // namespace

std::optional<AttemptResult> ConnectAttempt(const TSQL& record, const ConnectionRequest& request,
                                            bool cancellable) {
    const auto work = std::make_shared<AttemptWork>(request);
    // After a cancel the work may still be running on its own thread, so its result is not touched
    // here.
    if (!RunOffWindowThread(record, work, cancellable))
        return std::nullopt;
    // The copy carries the raw handle to the caller, who then has to close it.
    return work->result;
}

std::vector<int> SendStatements(const TSQL& record, MYSQL* handle,
                                const std::vector<std::string>& statements) {
    const auto work = std::make_shared<StatementsWork>(handle, statements);
    (void)RunOffWindowThread(record, work, false);
    return work->results;
}

int SelectDatabase(const TSQL& record, MYSQL* handle, const std::string& database, int tries) {
    const auto work = std::make_shared<SelectWork>(handle, database, tries);
    (void)RunOffWindowThread(record, work, false);
    return work->result;
}

ServerStartCode StartLocalServer(const TSQL& record, TLokalniSQLServer& server, std::string& msg) {
    const auto work = std::make_shared<ServerStartWork>(server);
    (void)RunOffWindowThread(record, work, false);
    // The lookup's findings go back whatever the code, but msg changes only when the start failed.
    server = work->server;
    if (work->code != kServerStartRequested)
        msg = work->msg;
    return work->code;
}

} // namespace dbs

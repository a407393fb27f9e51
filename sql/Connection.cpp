#include "sql/Connection.h"

#include "clientlib/ClientLibraryProblem.h"
#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"
#include "sql/ServerCalls.h"

#include <algorithm>
#include <chrono>
#include <errmsg.h>
#include <optional>
#include <thread>

namespace dbs {

namespace {

constexpr int kRetries = 3;
// mysql_select_db calls that may fail before the deciding one.
constexpr int kSelectTries = 5;
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kRetryPacing{1000};
constexpr std::chrono::milliseconds kPacingSlice{10};

// The character sets of every connection: the suite's texts are Windows-1250.
const TSQLKodovaniCestiny kSuiteCharsets{"cp1250", "cp1250", "cp1250",
                                         "cp1250", "cp1250", "cp1250_general_ci"};

struct CharsetSetting {
    const char* statement;
    std::string TSQLKodovaniCestiny::*member;
};

constexpr CharsetSetting kCharsetSettings[] = {
    {"SET NAMES ", &TSQLKodovaniCestiny::Names},
    {"SET CHARACTER SET ", &TSQLKodovaniCestiny::CharacterSet},
    {"SET CHARACTER_SET_CLIENT=", &TSQLKodovaniCestiny::Client},
    {"SET CHARACTER_SET_CONNECTION=", &TSQLKodovaniCestiny::Connection},
    {"SET CHARACTER_SET_RESULTS=", &TSQLKodovaniCestiny::Results},
    {"SET COLLATION_CONNECTION=", &TSQLKodovaniCestiny::Collation},
};

// The statement of each non-empty member of values, in member order.
std::vector<std::string> CharsetStatements(const TSQLKodovaniCestiny& values) {
    std::vector<std::string> statements;
    for (const CharsetSetting& setting : kCharsetSettings) {
        if (const std::string& value = values.*setting.member; !value.empty())
            statements.push_back(setting.statement + value);
    }
    return statements;
}

// Copies the values whose statements the server took into record.Charsets; the bits of those
// it refused.
std::uint8_t TakeCharsets(TSQL& record, const TSQLKodovaniCestiny& values,
                          const std::vector<int>& results) {
    std::uint8_t failed = 0;
    std::uint8_t bit = 1;
    auto result = results.begin();
    for (const CharsetSetting& setting : kCharsetSettings) {
        if (const std::string& value = values.*setting.member; !value.empty()) {
            if (*result++ == 0)
                record.Charsets.*setting.member = value;
            else
                failed |= bit;
        }
        bit = static_cast<std::uint8_t>(bit << 1);
    }
    return failed;
}

// One connection attempt: its outcome (the handle then belongs to the record), and when a
// retry after it may start.
struct Attempt : AttemptResult {
    Clock::time_point retryPacing;
};

std::string OpeningText(const std::string& database) {
    return "Otevírá se databáze \""_cp + database + "\"... ";
}

// A failure after the whole connect bound is a server that did not answer; the library's own
// text ("Lost connection ... system error: 110") does not say so in words a user reads.
std::string FailureText(const AttemptResult& result, const TSQLTimeouts& timeouts,
                        Clock::duration took) {
    const std::chrono::seconds bound{timeouts.ConnectSeconds};
    if (bound.count() > 0 && took >= bound)
        return "Server neodpověděl v časovém limitu...\r"_cp + result.errorText;
    return result.errorText;
}

// Makes an attempt; its handle becomes the record's connection. nullopt when the user
// cancelled it: the record then has no connection, and the abandoned handle is closed on the
// attempt's own thread when its call returns.
std::optional<Attempt> Connect(TSQL& record, const ConnectionRequest& request, bool cancellable) {
    const Clock::time_point start = Clock::now();
    std::optional<AttemptResult> result = ConnectAttempt(record, request, cancellable);
    if (!result)
        return std::nullopt;
    record.ConnectionHandle = result->handle;
    if (result->error != 0)
        result->errorText = FailureText(*result, request.timeouts, Clock::now() - start);
    return Attempt{std::move(*result), start + kRetryPacing};
}

// A refused connection fails within microseconds on Linux (about a second on Windows), so a
// local server that was just started would never get the time to come up before the retries
// are spent. After a refusal the next retry waits until a second has passed since the refused
// attempt began, processing window messages meanwhile so that "&Storno" still works.
void PaceRetry(const TSQL& record, const Attempt& previous) {
    if (previous.error != CR_CONNECTION_ERROR && previous.error != CR_CONN_HOST_ERROR)
        return;
    while (Clock::now() < previous.retryPacing &&
           !(record.ShowProgress && ProgressCancelRequested())) {
        ProcessWindowMessages();
        std::this_thread::sleep_for(std::min<Clock::duration>(
            kPacingSlice, std::max<Clock::duration>(previous.retryPacing - Clock::now(), {})));
    }
}

void ReleaseConnection(TSQL& record) {
    (void)CloseConnectionHandle(record);
}

} // namespace

bool CloseConnectionHandle(TSQL& record) {
    MYSQL* handle = record.ConnectionHandle;
    record.ConnectionHandle = nullptr;
    if (handle == nullptr)
        return true;
    // The C API's close reports no failure. A C library cannot throw; a library written in
    // C++ (the tests' stand-in) reports one by an exception, which must not leave the layer.
    try {
        dbs::mysql_close(handle);
        return true;
    } catch (...) {
        return false;
    }
}

void ClearActiveTexts(TSQL& record) {
    record.Active.Host.clear();
    record.Active.User.clear();
    record.Active.Password.clear();
    record.Active.Database.clear();
}

SQLConnectCode SQLConnect(TSQL& record, const std::string& host, const std::string& user,
                          const std::string& password, const std::string& database,
                          std::int32_t port, std::string& msg, std::optional<int>* selection) {
    ProgressPush(record, "Kontroluje se dynamická knihovna..."_cp);
    LoadClientLibraryWhenNeeded();
    if (ClientLibraryHandle == nullptr) {
        ProgressPop(record);
        msg = ClientLibraryLoadFailureText();
        return kConnectNoClientLibrary;
    }
    ProgressPop(record);
    ProgressPush(record, OpeningText(database) + "(connect)");
    ConnectionRequest request{host, user, password, database, port, record.Timeouts};
    request.statements = CharsetStatements(kSuiteCharsets);
    if (selection != nullptr)
        request.selectTries = kSelectTries;
    // The first attempt offers no "&Storno": its bound ends it.
    Attempt attempt = *Connect(record, request, false);
    ProgressPop(record);

    if (attempt.error != 0) {
        msg = attempt.errorText;
        ProgressPush(record, "Hledá se SQL server..."_cp);
        ProgressOfferCancel(record);
        std::string startMsg;
        if (const ServerStartCode code = StartLocalServer(record, record.LocalServer, startMsg);
            code != kServerStartRequested) {
            ReleaseConnection(record);
            ProgressPop(record);
            return ConnectCodeOf(code);
        }
        for (int n = 1; n <= kRetries; ++n) {
            if (record.ProgressDepth > 0 && record.ShowProgress)
                ProgressSetShownMessage(OpeningText(database) + "(connect: " + std::to_string(n) +
                                        ". pokus)");
            ProgressOfferCancel(record);
            PaceRetry(record, attempt);
            std::optional<Attempt> retry;
            if (!(record.ShowProgress && ProgressCancelRequested())) {
                ReleaseConnection(record);
                retry = Connect(record, request, true);
            }
            // Cancelled before the attempt or while it waited for the server.
            if (!retry) {
                ProgressClearCancelRequest();
                ReleaseConnection(record);
                ProgressPop(record);
                msg = "Uživatel stornoval..."_cp;
                return kConnectCancelled;
            }
            attempt = *retry;
            ProcessWindowMessages();
            if (attempt.error == 0)
                break;
        }
        ProgressPop(record);
        if (attempt.error != 0) {
            msg = attempt.errorText;
            ReleaseConnection(record);
            return kConnectEveryAttemptFailed;
        }
    }

    record.Charsets = kSuiteCharsets;
    // A statement the server refuses does not make the connection fail.
    (void)TakeCharsets(record, kSuiteCharsets, attempt.statementResults);
    if (selection != nullptr)
        *selection = attempt.selectResult;
    return kConnectOk;
}

std::uint8_t SQLSetCharsets(TSQL& record, const TSQLKodovaniCestiny& wanted) {
    // wanted may be the record's own member: the values are copied before any is taken.
    const TSQLKodovaniCestiny values = wanted;
    return TakeCharsets(record, values,
                        SendStatements(record, record.ConnectionHandle, CharsetStatements(values)));
}

SQLAttachCode SQLAttach(TSQL& record, const std::string& database, std::string& msg,
                        std::optional<int> selection) {
    ProgressPush(record, OpeningText(database) + "(attach)");
    // A database that can be selected at once is thus selected twice.
    if (!selection)
        selection = SelectDatabase(record, record.ConnectionHandle, database, kSelectTries);
    if (*selection == 0) {
        ProgressPop(record);
        return kAttachOk;
    }
    const char* text = dbs::mysql_error(record.ConnectionHandle);
    msg = text != nullptr ? text : "";
    ClearActiveTexts(record);
    ReleaseConnection(record);
    ProgressPop(record);
    return kAttachFailed;
}

} // namespace dbs

#include "sql/Connection.h"

#include "clientlib/ClientLibraryProblem.h"
#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "platform/ThisMachine.h"
#include "sql/Progress.h"
#include "sql/ServerCalls.h"

#include <algorithm>
#include <chrono>
#include <errmsg.h>
#include <optional>
#include <thread>

namespace dbs {

namespace {

// mysql_select_db calls that may fail before the deciding one.
constexpr int kSelectTries = 5;
using Clock = std::chrono::steady_clock;
// After a start of the local server the retries wait for it with growing pauses, up to a bound:
// a server may take many seconds to come up.
constexpr std::chrono::milliseconds kFirstPause{250};
constexpr std::chrono::milliseconds kLongestPause{4000};
constexpr std::chrono::seconds kLocalServerWait{30};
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

// One connection attempt: its outcome (the handle then belongs to the record), and whether it
// waited for its whole connect bound.
struct Attempt : AttemptResult {
    bool waitedWholeBound = false;
};

std::string OpeningText(const std::string& database) {
    return "Otevírá se databáze \""_cp + database + "\"... ";
}

bool WaitedWholeBound(const TSQLTimeouts& timeouts, Clock::duration took) {
    const std::chrono::seconds bound{timeouts.ConnectSeconds};
    return bound.count() > 0 && took >= bound;
}

std::string FailureText(const AttemptResult& result, bool waitedWholeBound) {
    return waitedWholeBound ? TimedOutText(result.errorText) : result.errorText;
}

// The errors of an attempt that no server answered: only they may mean a local server that
// is not running.
bool NoServerAnswered(unsigned int error) {
    return error == CR_CONNECTION_ERROR || error == CR_CONN_HOST_ERROR;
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
    const bool waited = WaitedWholeBound(request.timeouts, Clock::now() - start);
    if (result->error != 0) {
        result->errorText = FailureText(*result, waited);
        record.LastFailure = {result->error, result->errorText, waited};
    } else {
        record.LastFailure = {};
    }
    return Attempt{std::move(*result), waited};
}

bool Cancelled(const TSQL& record) {
    return record.ShowProgress && ProgressCancelRequested();
}

// Waits for pause, processing window messages meanwhile so that "&Storno" still works; false
// when the user cancelled.
bool PauseBeforeRetry(const TSQL& record, Clock::duration pause) {
    const Clock::time_point until = Clock::now() + pause;
    while (Clock::now() < until && !Cancelled(record)) {
        ProcessWindowMessages();
        std::this_thread::sleep_for(std::min<Clock::duration>(
            kPacingSlice, std::max<Clock::duration>(until - Clock::now(), {})));
    }
    return !Cancelled(record);
}

TSQLLocalServerReport::Outcome StartFailureOutcome(ServerStartCode code) {
    return code == kServerProgramMissing ? TSQLLocalServerReport::Outcome::NotInstalled
                                         : TSQLLocalServerReport::Outcome::StartFailed;
}

void ReleaseConnection(TSQL& record) {
    (void)CloseConnectionHandle(record);
}

} // namespace

std::string TimedOutText(const std::string& errorText) {
    return "Server neodpověděl v časovém limitu...\r"_cp + errorText;
}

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

    record.LocalServerReport = {};
    if (attempt.error != 0) {
        msg = attempt.errorText;
        // A server that answered, or another computer's, is never started nor asked again: a
        // refused login tried again would count against the account's credential errors.
        if (!NoServerAnswered(attempt.error) || !NamesThisMachine(host)) {
            ReleaseConnection(record);
            return kConnectEveryAttemptFailed;
        }
        ProgressPush(record, "Hledá se SQL server..."_cp);
        ProgressOfferCancel(record);
        std::string startMsg;
        if (const ServerStartCode code = StartLocalServer(record, record.LocalServer, startMsg);
            code != kServerStartRequested) {
            // A missing program's message names no program: nothing was found to name.
            record.LocalServerReport = {StartFailureOutcome(code),
                                        code == kServerProgramMissing ? std::string() : startMsg};
            ReleaseConnection(record);
            ProgressPop(record);
            return ConnectCodeOf(code);
        }
        record.LocalServerReport.Start = TSQLLocalServerReport::Outcome::NotUp;
        const Clock::time_point waitEnd = Clock::now() + kLocalServerWait;
        Clock::duration pause = kFirstPause;
        for (int n = 1;; ++n) {
            if (record.ProgressDepth > 0 && record.ShowProgress)
                ProgressSetShownMessage(OpeningText(database) + "(connect: " + std::to_string(n) +
                                        ". pokus)");
            ProgressOfferCancel(record);
            std::optional<Attempt> retry;
            if (PauseBeforeRetry(record, pause)) {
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
            if (!NoServerAnswered(attempt.error)) {
                record.LocalServerReport.Start = TSQLLocalServerReport::Outcome::Started;
                break;
            }
            if (Clock::now() + pause >= waitEnd)
                break;
            pause = std::min<Clock::duration>(pause * 2, kLongestPause);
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
    record.LastFailure = {dbs::mysql_errno(record.ConnectionHandle), msg, false};
    ClearActiveTexts(record);
    ReleaseConnection(record);
    ProgressPop(record);
    return kAttachFailed;
}

} // namespace dbs

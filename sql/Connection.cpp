#include "sql/Connection.h"

#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "sql/Progress.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <errmsg.h>

namespace dbs {

namespace {

constexpr int kRetries = 3;
// mysql_select_db calls that may fail before the deciding one.
constexpr int kSelectTries = 5;
constexpr int kRetryPacingMs = 1000;
constexpr int kPacingSliceMs = 10;

// One connection attempt: its error number (0 connected) and when a retry after it may start.
struct Attempt {
    unsigned int error = 0;
    std::string errorText;
    QDeadlineTimer retryPacing;
};

std::string OpeningText(const std::string& database) {
    return "Otevírá se databáze \""_cp + database + "\"... ";
}

// mysql_init with a null argument, then mysql_real_connect on its handle. An empty socket text
// is passed as a null pointer: the Linux client library takes an empty name for a path, so
// "localhost" could never reach the server through its default socket or MYSQL_UNIX_PORT.
Attempt Connect(TSQL& record, const std::string& host, const std::string& user,
                const std::string& password, const std::string& database, std::int32_t port) {
    Attempt attempt{0, {}, QDeadlineTimer(kRetryPacingMs)};
    record.ConnectionHandle = dbs::mysql_init(nullptr);
    if (record.ConnectionHandle == nullptr) {
        // mysql_errno and mysql_error need a handle; this is the library's own text.
        attempt.error = CR_OUT_OF_MEMORY;
        attempt.errorText = "MySQL client ran out of memory";
        return attempt;
    }
    static_cast<void>(dbs::mysql_real_connect(record.ConnectionHandle, host.c_str(), user.c_str(),
                                              password.c_str(), database.c_str(),
                                              static_cast<unsigned int>(port), nullptr, 0));
    // What mysql_real_connect returns is not used: the error number decides.
    attempt.error = dbs::mysql_errno(record.ConnectionHandle);
    if (attempt.error != 0) {
        const char* text = dbs::mysql_error(record.ConnectionHandle);
        attempt.errorText = text != nullptr ? text : "";
    }
    return attempt;
}

// A refused connection fails within microseconds on Linux (about a second on Windows), so a
// local server that was just started would never get the time to come up before the retries
// are spent. After a refusal the next retry waits until a second has passed since the refused
// attempt began, processing window messages meanwhile so that "&Storno" still works.
void PaceRetry(const TSQL& record, const Attempt& previous) {
    if (previous.error != CR_CONNECTION_ERROR && previous.error != CR_CONN_HOST_ERROR)
        return;
    while (!previous.retryPacing.hasExpired() &&
           !(record.ShowProgress && ProgressCancelRequested())) {
        ProcessWindowMessages();
        QThread::msleep(static_cast<unsigned long>(
            std::min<qint64>(kPacingSliceMs, previous.retryPacing.remainingTime())));
    }
}

void ReleaseConnection(TSQL& record) {
    static_cast<void>(CloseConnectionHandle(record));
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

std::int32_t SQLConnect(TSQL& record, const std::string& host, const std::string& user,
                        const std::string& password, const std::string& database, std::int32_t port,
                        std::string& msg) {
    ProgressPush(record, "Kontroluje se dynamická knihovna..."_cp);
    if (ClientLibraryHandle == nullptr) {
        ProgressPop(record);
        msg = "Dynamická knihovna LIBMYSQL.DLL nenalezena..."_cp;
        return 100;
    }
    ProgressPop(record);
    ProgressPush(record, OpeningText(database) + "(connect)");
    Attempt attempt = Connect(record, host, user, password, database, port);
    ProgressPop(record);

    if (attempt.error != 0) {
        msg = attempt.errorText;
        ProgressPush(record, "Hledá se SQL server..."_cp);
        ProgressOfferCancel(record);
        std::string startMsg;
        if (const std::int32_t code = LocalServerStart(record.LocalServer, startMsg); code != 0) {
            ReleaseConnection(record);
            ProgressPop(record);
            return code;
        }
        for (int n = 1; n <= kRetries; ++n) {
            if (record.ProgressDepth > 0 && record.ShowProgress)
                ProgressSetShownMessage(OpeningText(database) + "(connect: " + std::to_string(n) +
                                        ". pokus)");
            ProgressOfferCancel(record);
            PaceRetry(record, attempt);
            if (record.ShowProgress && ProgressCancelRequested()) {
                ProgressClearCancelRequest();
                ReleaseConnection(record);
                ProgressPop(record);
                msg = "Uživatel stornoval..."_cp;
                return 1000;
            }
            ReleaseConnection(record);
            attempt = Connect(record, host, user, password, database, port);
            ProcessWindowMessages();
            if (attempt.error == 0)
                break;
        }
        ProgressPop(record);
        if (attempt.error != 0) {
            msg = attempt.errorText;
            ReleaseConnection(record);
            return 4;
        }
    }

    record.Charsets = {"cp1250", "cp1250", "cp1250", "cp1250", "cp1250", "cp1250_general_ci"};
    // A statement the server refuses does not make the connection fail.
    static_cast<void>(SQLSetCharsets(record, record.Charsets));
    return 0;
}

std::uint8_t SQLSetCharsets(TSQL& record, const TSQLKodovaniCestiny& wanted) {
    struct Setting {
        const char* statement;
        std::string TSQLKodovaniCestiny::*member;
    };
    static constexpr Setting kSettings[] = {
        {"SET NAMES ", &TSQLKodovaniCestiny::Names},
        {"SET CHARACTER SET ", &TSQLKodovaniCestiny::CharacterSet},
        {"SET CHARACTER_SET_CLIENT=", &TSQLKodovaniCestiny::Client},
        {"SET CHARACTER_SET_CONNECTION=", &TSQLKodovaniCestiny::Connection},
        {"SET CHARACTER_SET_RESULTS=", &TSQLKodovaniCestiny::Results},
        {"SET COLLATION_CONNECTION=", &TSQLKodovaniCestiny::Collation},
    };
    // wanted may be the record's own member: each value is copied before it is sent.
    std::uint8_t failed = 0;
    std::uint8_t bit = 1;
    for (const Setting& setting : kSettings) {
        const std::string value = wanted.*setting.member;
        if (!value.empty()) {
            const std::string statement = setting.statement + value;
            if (dbs::mysql_query(record.ConnectionHandle, statement.c_str()) == 0)
                record.Charsets.*setting.member = value;
            else
                failed |= bit;
        }
        bit = static_cast<std::uint8_t>(bit << 1);
    }
    return failed;
}

std::int32_t SQLAttach(TSQL& record, const std::string& database, std::string& msg) {
    ProgressPush(record, OpeningText(database) + "(attach)");
    for (int i = 0; i < kSelectTries; ++i) {
        if (dbs::mysql_select_db(record.ConnectionHandle, database.c_str()) == 0)
            break;
    }
    // The deciding call: a database that can be selected at once is thus selected twice.
    if (dbs::mysql_select_db(record.ConnectionHandle, database.c_str()) == 0) {
        ProgressPop(record);
        return 0;
    }
    const char* text = dbs::mysql_error(record.ConnectionHandle);
    msg = text != nullptr ? text : "";
    ClearActiveTexts(record);
    ReleaseConnection(record);
    ProgressPop(record);
    return 1;
}

} // namespace dbs

#include "sql/OpenClose.h"

#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "sql/Connection.h"
#include "sql/Progress.h"

#include <array>

namespace dbs {

namespace {

std::array<TSQL_Login*, 3> Logs(TSQL& record) {
    return {&record.Log1, &record.Log2, &record.Log3};
}

// The client library's host information names the host first, then how it is reached
// ("127.0.0.1 via TCP/IP"): only the host stays.
std::string HostOf(const char* hostInfo) {
    const std::string info = hostInfo != nullptr ? hostInfo : "";
    return info.substr(0, info.find(' '));
}

// Steps 1 to 3 of the release; the first failure skips the rest.
bool ReleaseListsAndResult(TSQL& record) {
    if (record.RefList) {
        std::vector<void*>& list = *record.RefList;
        for (std::int32_t i = 0; i < record.RefCount; ++i) {
            if (static_cast<std::size_t>(i) >= list.size())
                return false;
            list[static_cast<std::size_t>(i)] = nullptr;
        }
        record.RefList.reset();
    }
    record.BlockList.reset();
    (void)SQLFreeResult(record);
    return true;
}

} // namespace

SQLOpenCode SQLOpen(TSQL& record, const std::string& host, const std::string& user,
                    const std::string& password, const std::string& database, std::int32_t port,
                    std::string& msg) {
    record.ShowBusyCursor = true;
    const TCursor saved = BusyCursorBegin(record);
    const auto finish = [&record, saved](SQLOpenCode code) {
        BusyCursorEnd(record, saved);
        return code;
    };
    record.Requested = {host, user, password, database, port};
    if (database.empty()) {
        msg = "DB=\"\"";
        return finish(kOpenNoDatabase);
    }
    if (!record.Active.Database.empty()) {
        const std::string open = record.Active.Database;
        if (SQLClose(record) != kCloseOk) {
            msg = "DB=" + open + " (nelze zavřít)"_cp;
            return finish(kOpenCannotClose);
        }
    }
    std::string text;
    std::optional<int> selection;
    if (const SQLConnectCode code =
            SQLConnect(record, host, user, password, database, port, text, &selection);
        code != kConnectOk) {
        msg = text;
        return finish(OpenCodeOf(code));
    }
    record.Active = {HostOf(dbs::mysql_get_host_info(record.ConnectionHandle)), user, password,
                     database, port};
    if (SQLAttach(record, database, text, selection) != kAttachOk) {
        msg = text;
        return finish(kOpenCannotSelect);
    }
    // Making two empty lists allocates nothing, so the code 13 of a failed creation cannot
    // arise here.
    record.RefList.emplace();
    record.BlockList.emplace();
    record.AuxValue = 0;
    record.RefCount = 0;
    for (TSQL_Login* log : Logs(record)) {
        if (!log->FileName.empty())
            (void)LogOpen(*log, log->FileName, log->SecondText, log->SizeLimit);
    }
    return finish(kOpenOk);
}

SQLCloseCode SQLClose(TSQL& record) {
    const TCursor saved = BusyCursorBegin(record);
    ProgressPush(record, "Zavírá se databáze..."_cp);
    const auto finish = [&record, saved](SQLCloseCode code) {
        ProgressPop(record);
        BusyCursorEnd(record, saved);
        return code;
    };
    if (record.Active.Database.empty())
        return finish(kCloseOk);
    ClearActiveTexts(record);
    if (!CloseConnectionHandle(record)) {
        (void)SQLReleaseLists(record);
        return finish(kCloseConnectionFailed); // the logs are left as they are
    }
    const SQLCloseCode code = finish(SQLReleaseLists(record) ? kCloseOk : kCloseReleaseFailed);
    for (TSQL_Login* log : Logs(record)) {
        if (!log->FileName.empty())
            LogClose(*log);
    }
    return code;
}

SQLFreeResultCode SQLFreeResult(TSQL& record) {
    if (record.ResultHandle == nullptr)
        return kFreeResultOk; // nothing to free
    // The C API's free reports no failure; only a library written in C++ (the tests'
    // stand-in) can report one, by an exception.
    try {
        dbs::mysql_free_result(record.ResultHandle);
    } catch (...) {
        return kFreeResultFailed;
    }
    record.ResultHandle = nullptr;
    return kFreeResultOk;
}

bool SQLReleaseLists(TSQL& record) {
    const bool released = ReleaseListsAndResult(record);
    ClearActiveTexts(record);
    return released;
}

} // namespace dbs

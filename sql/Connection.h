#pragma once
// Connecting a TSQL record to the MySQL server: the connection with its character sets, a start
// of the local server and retries when no server answered on this machine, and the selection of
// the database. Every operation leaves ProgressDepth as it found it.

#include "sql/ResultCodes.h"
#include "sql/SQLUnit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dbs {

// Connects record.ConnectionHandle and sets the connection's character sets to cp1250 with its
// general collation. Every attempt logs in with cp1250 and is bounded by record.Timeouts; its
// calls run off the window thread. Only when no server answered the first attempt (2002,
// 2003) and host names this machine is the local server started and the connection retried,
// with growing pauses for up to 30 s; any other failure ends at the first attempt.
// record.LocalServerReport says what the start did, record.LastFailure holds the latest
// attempt's error. 0 connected; 100 the client library is not loaded (nothing of it is called);
// 1 or 3 no server answered and the local server cannot be started (msg: the attempt's error
// text); 4 the first attempt failed otherwise, or every retry did (msg: the last one's error
// text); 1000 the user cancelled in the progress window, before a retry or while it waited. An
// error text of an attempt that waited its whole connect bound begins with a Czech line that
// says so. msg is written whenever the first attempt fails. After any code but 0
// ConnectionHandle is null. When selection is given, a connected attempt also selects database by
// SQLAttach's rule in its own call off the window thread, and *selection receives what the deciding
// mysql_select_db returned, for SQLAttach: an open then hands work to that thread once.
[[nodiscard]] SQLConnectCode SQLConnect(TSQL& record, const std::string& host,
                                        const std::string& user, const std::string& password,
                                        const std::string& database, std::int32_t port,
                                        std::string& msg, std::optional<int>* selection = nullptr);

// Sends the statement of each non-empty member of wanted and copies the values that the
// server took into record.Charsets. Returns the bits (1, 2, 4, 8, 16, 32 in member order) of
// the statements that failed.
[[nodiscard]] std::uint8_t SQLSetCharsets(TSQL& record, const TSQLKodovaniCestiny& wanted);

// Selects database on the connection. 0 selected; 1 not (msg: the client library's error
// text), and the record is then closed: its connection released, Active cleared but its Port.
// A selection that SQLConnect made already is passed in, and only its outcome is handled here.
[[nodiscard]] SQLAttachCode SQLAttach(TSQL& record, const std::string& database, std::string& msg,
                                      std::optional<int> selection = std::nullopt);

// The error text of an attempt that waited its whole connect bound: a Czech line that says so,
// then the library's own text ("Lost connection ... system error: 110"), which does not say it in
// words a user reads.
[[nodiscard]] std::string TimedOutText(const std::string& errorText);

// Steps shared with opening and closing.

// Closes record.ConnectionHandle with mysql_close; it is null afterwards. False when the client
// library failed inside the call.
[[nodiscard]] bool CloseConnectionHandle(TSQL& record);
// Clears Active's texts, so that the record counts as closed; Active.Port keeps its value.
void ClearActiveTexts(TSQL& record);

} // namespace dbs

#pragma once
// Opening and closing a database on a TSQL record. A record is open while Active.Database is
// not empty.

#include "sql/ResultCodes.h"
#include "sql/SQLUnit.h"

#include <cstdint>
#include <string>

namespace dbs {

// Closes whatever database the record has open, connects and selects database, creates the
// record's lists and prepares its logs. 0 open, msg unchanged. Otherwise msg says why:
// 11 database is empty ("DB=\"\""; the record stays as it was); 12 the open database cannot be
// closed; 13 the lists cannot be made; 100, 1, 3, 4, 1000 from SQLConnect; 101 the database
// cannot be selected.
[[nodiscard]] SQLOpenCode SQLOpen(TSQL& record, const std::string& host, const std::string& user,
                                  const std::string& password, const std::string& database,
                                  std::int32_t port, std::string& msg);

// Closes the record's connection, releases its lists and result and its logs. 0 closed or
// nothing was open; 1 the client library failed to close the connection; 2 the lists or the
// result could not be released. The record is closed afterwards whatever the code.
[[nodiscard]] SQLCloseCode SQLClose(TSQL& record);

// Frees the record's result set, if any. 0 freed; 1 the client library failed, and
// ResultHandle keeps its value.
[[nodiscard]] SQLFreeResultCode SQLFreeResult(TSQL& record);

// The release step of SQLClose: the lists, their blocks and the result. False when a step
// failed, which skips the steps after it. Active's texts are cleared in either case.
[[nodiscard]] bool SQLReleaseLists(TSQL& record);

} // namespace dbs

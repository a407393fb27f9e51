#pragma once
// The connection logs of a TSQL record: prepared when a connection opens, where a file grown
// beyond its limit moves aside to the first free numbered name (sql.log to sql.000, sql.001,
// ...), and released when the connection closes. The layer writes nothing into them.

#include "platform/Paths.h"
#include "sql/ResultCodes.h"

#include <cstdint>
#include <string>

namespace dbs {

struct TSQL_Login {
    // Path of the log file; empty: the log is not in use.
    std::string FileName;
    // The name the log's text file is bound to when the file is rotated; nothing opens it.
    std::string File;
    // Bytes above which the file is rotated; 0 or less: never.
    std::int32_t SizeLimit = 0;
    std::string SecondText;
    std::int32_t OpenCode = 0;
};

// Stores the parameters and rotates a file larger than sizeLimit. 0 when nothing had to move
// or the move succeeded; 1 when it failed, which leaves the file as it was.
[[nodiscard]] LogOpenCode LogOpen(TSQL_Login& log, const std::string& fileName,
                                  const std::string& secondText, std::int32_t sizeLimit);
// Takes the log out of use; SecondText, OpenCode and File stay.
void LogClose(TSQL_Login& log);

// Size in bytes of the entry at path (a directory counts 0, as Windows lists it); -1 when
// there is none.
[[nodiscard]] std::int64_t FileSizeOf(const std::string& path);
// number in decimal, zero-padded on the left to at least three characters.
[[nodiscard]] std::string ZeroPad3(std::int32_t number);

} // namespace dbs

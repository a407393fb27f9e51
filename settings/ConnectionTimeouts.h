#pragma once
// How long the connection test waits for the server: optional keys of the application INI
// file's section "Ini", in seconds. Read only, never written; an absent key, or one that is not
// a positive whole number, keeps the default.

#include "platform/Cp1250Literal.h"
#include "sql/SQLUnit.h"

#include <string>

namespace dbs {

inline constexpr Cp1250Literal kKeyConnectTimeout = "ConnectTimeout"_cp;
inline constexpr Cp1250Literal kKeyReadTimeout = "ReadTimeout"_cp;
inline constexpr Cp1250Literal kKeyWriteTimeout = "WriteTimeout"_cp;

[[nodiscard]] TSQLTimeouts ReadConnectionTimeouts(const std::string& appIniPath);

} // namespace dbs

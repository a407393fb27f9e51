#pragma once
// The host field holds a server's name or address only: the suite connects on port 3306, so a
// port or blanks in it would make every connection fail.

#include <optional>
#include <string>

namespace dbs {

// A Czech notice when host holds a port ("server:3307", "[::1]:3307") or blanks; nullopt
// otherwise. An IPv6 address of its own ("::1") holds no port.
[[nodiscard]] std::optional<std::string> HostNotice(const std::string& host);

} // namespace dbs

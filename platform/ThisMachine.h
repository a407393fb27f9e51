#pragma once
// Whether a host name leads to this computer: the local server may be started only for it.

#include <string>

namespace dbs {

// True for an empty host and "localhost", 127.0.0.0/8 and ::1, this computer's name (with or
// without its domain) and its own addresses; letters in any case.
[[nodiscard]] bool NamesThisMachine(const std::string& host);

} // namespace dbs

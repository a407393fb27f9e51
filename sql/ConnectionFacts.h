#pragma once
// What an open connection is: the server's version, its encryption and the address the client
// library used. Read from the library's own record of the connection, without a call to the
// server.

#include "sql/SQLUnit.h"

#include <string>

namespace dbs {

struct ConnectionFacts {
    std::string ServerVersion;
    // The cipher of an encrypted connection; empty when it is not encrypted.
    std::string Cipher;
    // As the library says it: "127.0.0.1 via TCP/IP", "Localhost via UNIX socket".
    std::string Address;
};

[[nodiscard]] ConnectionFacts FactsOf(const TSQL& record);

} // namespace dbs

#pragma once
// The database access layer: everything about one connection to one MySQL database lives in
// one TSQL record that its caller owns and hands to the layer's operations.

#include "clientlib/mysql.h"
#include "sql/ConnectionLog.h"
#include "sql/LocalServer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dbs {

// One set of connection parameters.
struct TSQLDatabazeInfo {
    std::string Host;
    std::string User;
    std::string Password;
    std::string Database;
    std::int32_t Port = 0;
};

// The six character-set settings of a connection; an empty one is left alone.
struct TSQLKodovaniCestiny {
    std::string Names;
    std::string CharacterSet;
    std::string Client;
    std::string Connection;
    std::string Results;
    std::string Collation;
};

// How long one connection attempt and one read or write on the connection may wait for the
// server, in seconds. Set on every handle before it connects: without them this client library
// waits for a silent server without end.
struct TSQLTimeouts {
    unsigned int ConnectSeconds = 10;
    unsigned int ReadSeconds = 30;
    unsigned int WriteSeconds = 30;
};

// What the latest SQLConnect did about the local server: it starts it only when no server
// answered on this machine.
struct TSQLLocalServerReport {
    enum class Outcome {
        NotTried,
        NotInstalled, // no server program was found
        Started,      // its start was asked for, and the server answered afterwards
        NotUp,        // its start was asked for, and no server answered within the wait
        StartFailed,  // its start could not be asked for
    };
    Outcome Start = Outcome::NotTried;
    // The start's own message; empty when it gave none.
    std::string Text;
};

// The client library's error number and text of the latest failed attempt or selection.
struct TSQLFailure {
    unsigned int Error = 0;
    std::string Text;
    // Whether the attempt waited for its whole connect bound.
    bool WaitedWholeBound = false;
};

// An item of the record's table; nothing in the layer reads or writes it.
struct TSQLPolozka {
    std::array<std::string, 5> Texts;
    std::int32_t Tag = 0;
};

using TSQLPolozky = std::array<TSQLPolozka, 256>;

// A memory block of the record's BlockList.
using TSQLBlok = std::array<std::byte, 1024>;

// A fresh record is closed and has every member zero, null or empty. It is open while
// Active.Database is not empty. Discarding it releases its texts, its lists and their blocks;
// the connection is closed only by SQLClose.
struct TSQL {
    TSQL() = default;
    // One record per connection: a copy would close the same connection twice.
    TSQL(const TSQL&) = delete;
    TSQL& operator=(const TSQL&) = delete;

    bool ShowProgress = false;
    bool ShowBusyCursor = false;
    // The open connection's parameters; Host as the client library reports it.
    TSQLDatabazeInfo Active;
    // The parameters of the latest SQLOpen, whatever its outcome.
    TSQLDatabazeInfo Requested;
    std::int32_t AuxValue = 0;
    // How many leading entries of RefList the release at close sets to null.
    std::int32_t RefCount = 0;
    TSQLPolozky Items;
    TSQL_Login Log1;
    TSQL_Login Log2;
    TSQL_Login Log3;
    TLokalniSQLServer LocalServer;
    TSQLLocalServerReport LocalServerReport;
    TSQLFailure LastFailure;
    // Null when there is no connection.
    MYSQL* ConnectionHandle = nullptr;
    // Null when there is no result set.
    MYSQL_RES* ResultHandle = nullptr;
    // Created empty when a database has been opened, destroyed at close. Holds pointers that
    // the record does not own.
    std::optional<std::vector<void*>> RefList;
    // Created empty when a database has been opened; the record owns each block, and at
    // close every block is freed with the list.
    std::optional<std::vector<std::unique_ptr<TSQLBlok>>> BlockList;
    std::int32_t ProgressDepth = 0;
    std::array<std::int32_t, 4> ProgressValues{};
    TSQLKodovaniCestiny Charsets;
    // Filled by the record's owner; a fresh record has the defaults above.
    TSQLTimeouts Timeouts;
};

} // namespace dbs

#pragma once
// Which step of a failed connection failed, from the client library's error and, where that
// does not tell, from probes of the name, the TCP port and the server's greeting. The probes run
// off the window thread and share the connection's bound.

#include "sql/ConnectionStep.h"
#include "sql/SQLUnit.h"

#include <chrono>
#include <optional>
#include <string>

namespace dbs {

struct Diagnosis {
    FailureFinding finding;
    // The plugin's name, the other protocol's first line; else empty.
    std::string detail;
};

struct DiagnosisRequest {
    std::string host;
    std::string user;
    std::string password;
    std::int32_t port = 0;
    TSQLTimeouts timeouts;
    TSQLFailure failure;
    // How long the failed connection took already: the probes get the rest of the bound.
    std::chrono::steady_clock::duration spent{};
};

// Whether the client library reaches host through its local socket rather than by TCP.
[[nodiscard]] bool ReachedThroughSocket(const std::string& host);

struct NameCheck {
    // Set when the name cannot be looked up.
    std::optional<Diagnosis> diagnosis;
    bool cancelled = false;
};

// Looks up a host that is a name (not an address, not one the library takes through its
// socket) within the connect bound of record.Timeouts, in a progress level that offers
// "&Storno".
[[nodiscard]] NameCheck DiagnoseHostName(TSQL& record, const std::string& host);

// The failing step of the connection whose failure request carries, in a progress level that
// offers "&Storno"; nullopt when no step can be named or the user cancelled. A refused login
// over an unencrypted connection is tried once more with encryption, so that a server that
// takes only encrypted connections is told from a wrong password.
[[nodiscard]] std::optional<Diagnosis> DiagnoseFailure(TSQL& record,
                                                       const DiagnosisRequest& request);

} // namespace dbs

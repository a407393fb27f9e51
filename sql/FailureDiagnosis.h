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
    // Whether the same values logged in over an encrypted connection.
    bool encryptedLoginWorked = false;
};

// How a login over an encrypted connection went.
struct EncryptedLogin {
    enum class Outcome {
        NotTried, // through the local socket, or no encryption to be had from library or server
        LoggedIn,
        Refused, // user or password refused: encryption was not what the server missed
        Failed,  // any other error, in failure
    };
    Outcome outcome = Outcome::NotTried;
    TSQLFailure failure;
    bool cancelled = false;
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

// A login with request's values over an encrypted connection (certificate unchecked), before
// the test's own unencrypted one: a refusal there is a wrong user or password and costs the
// account one credential error, as the test's own would; a login there that the test's own then
// does not get is a server that wants encryption; a failure after the whole connect bound is a
// server that does not answer, which the test's own would wait for as long again. Not over the
// local socket. In a progress level that offers "&Storno".
[[nodiscard]] EncryptedLogin TryEncryptedLogin(TSQL& record, const DiagnosisRequest& request);

// The failing step of the connection whose failure request carries, in a progress level that
// offers "&Storno"; nullopt when no step can be named or the user cancelled.
[[nodiscard]] std::optional<Diagnosis> DiagnoseFailure(TSQL& record,
                                                       const DiagnosisRequest& request);

} // namespace dbs

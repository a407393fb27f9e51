#pragma once
// The steps of a connection, in the order a connection takes them, and what can be found
// wrong at each.

#include <string_view>

namespace dbs {

enum class ConnectionStep { Name, Tcp, Greeting, Tls, Plugin, Login, Database };

enum class FailureFinding {
    NameNotFound,       // the name server says the name does not exist
    NameServerSilent,   // no name server answered
    TcpRefused,         // nothing listens, or a firewall refuses
    TcpNoAnswer,        // a firewall drops the connection
    NothingSent,        // connected, but the peer sent no greeting
    OtherProtocol,      // the peer speaks another protocol (detail: its first line)
    TooManyConnections, // 1040
    HostBlocked,        // 1129
    HostNotAllowed,     // 1130
    TlsRequired,        // the server takes only encrypted connections
    PluginMissing,      // the library lacks the account's authentication plugin (detail: its name)
    LoginRefused,       // user or password refused (the server does not say which)
    AccountBlocked,     // 4150
    PasswordExpired,    // 1820, 1862
    DatabaseUnknown,    // 1049
    DatabaseNotAllowed, // 1044: also an unknown one, to a user without rights on it
};

[[nodiscard]] constexpr ConnectionStep StepOf(FailureFinding finding) {
    switch (finding) {
    case FailureFinding::NameNotFound:
    case FailureFinding::NameServerSilent:
        return ConnectionStep::Name;
    case FailureFinding::TcpRefused:
    case FailureFinding::TcpNoAnswer:
        return ConnectionStep::Tcp;
    case FailureFinding::NothingSent:
    case FailureFinding::OtherProtocol:
    case FailureFinding::TooManyConnections:
    case FailureFinding::HostBlocked:
    case FailureFinding::HostNotAllowed:
        return ConnectionStep::Greeting;
    case FailureFinding::TlsRequired:
        return ConnectionStep::Tls;
    case FailureFinding::PluginMissing:
        return ConnectionStep::Plugin;
    case FailureFinding::LoginRefused:
    case FailureFinding::AccountBlocked:
    case FailureFinding::PasswordExpired:
        return ConnectionStep::Login;
    case FailureFinding::DatabaseUnknown:
    case FailureFinding::DatabaseNotAllowed:
        return ConnectionStep::Database;
    }
    return ConnectionStep::Login;
}

// The step's name in machine-readable reports.
[[nodiscard]] constexpr std::string_view StepName(ConnectionStep step) {
    constexpr std::string_view kNames[] = {"name",   "tcp",   "greeting", "tls",
                                           "plugin", "login", "database"};
    return kNames[static_cast<int>(step)];
}

} // namespace dbs

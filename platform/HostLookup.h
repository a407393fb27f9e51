#pragma once
// Looking a host name up with a bound of its own: the client library's lookup waits for a
// name server that does not answer far beyond the connection's bound.

#include <chrono>
#include <string>
#include <vector>

namespace dbs {

struct HostAddresses {
    enum class Outcome {
        Found,
        NotFound, // the name server says the name does not exist
        NoAnswer, // no name server answered within the bound
        Failed,   // any other failure, or no lookup on this system
    };
    Outcome outcome = Outcome::Failed;
    // Numeric addresses, in the order of the system's lookup.
    std::vector<std::string> addresses;
};

// Looks host up for a TCP connection. A lookup that outlives bound goes on by itself and its
// answer is dropped.
[[nodiscard]] HostAddresses LookUpHost(const std::string& host, std::chrono::milliseconds bound);

// Whether host is an address written as numbers (IPv4 or IPv6).
[[nodiscard]] bool IsNumericAddress(const std::string& host);

} // namespace dbs

#pragma once
// One TCP connection made only to see how far it gets: refused, no answer, or accepted, and then
// what the peer sends first of its own accord.

#include <chrono>
#include <string>

namespace dbs {

struct TcpProbeResult {
    enum class Outcome {
        Refused,     // the peer or a firewall refused the connection
        NoAnswer,    // nothing answered within the bound
        Unreachable, // the system has no route there, or another error
        Connected,
        NotAvailable, // the system gives no sockets to probe with
    };
    Outcome outcome = Outcome::Unreachable;
    // The system's error of a failed connection; 0 when connected or timed out.
    int systemError = 0;
    // What the peer sent before the bound, up to a few hundred bytes; empty when nothing.
    std::string firstBytes;
};

// Connects to address (numeric) on port and reads what the peer sends, all within bound.
[[nodiscard]] TcpProbeResult ProbeTcp(const std::string& address, int port,
                                      std::chrono::milliseconds bound);

} // namespace dbs

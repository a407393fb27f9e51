#pragma once
// A server that accepts connections and never answers, as a hung server or a proxy that holds
// connections does: on a port of 127.0.0.1 or on a Unix socket. Its end closes every
// connection, so that a client still waiting for it gets its answer at last.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace dbs::test {

class SilentServer {
public:
    // A free port on 127.0.0.1, or the Unix socket at socketPath; refuses connections until
    // Listen.
    SilentServer();
    explicit SilentServer(const std::string& socketPath);
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // Accepts connections from now on.
    void Listen();
    int port() const { return port_; }
    // How many connections it has accepted so far.
    int accepted() const { return accepted_.load(); }

private:
    void AcceptUntilClosed();

    int socket_ = -1;
    int port_ = 0;
    std::string socketPath_;
    std::atomic<int> accepted_{0};
    std::atomic<bool> closing_{false};
    std::vector<int> connections_; // of the accepting thread until it has ended
    std::thread acceptor_;
};

} // namespace dbs::test

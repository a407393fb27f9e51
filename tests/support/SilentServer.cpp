/*
 * Binds a socket at construction but listens only from Listen on, when a thread starts to collect
 * connections and leaves them unanswered. The destructor sets closing_, joins that thread and then
 * closes what it collected.
 */
#include "tests/support/SilentServer.h"

#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace dbs::test {

namespace {

constexpr int kPollMs = 20;

} // namespace

SilentServer::SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port was left at 0, so the system chose a free one, and getsockname tells which.
    EXPECT_EQ(::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port_ = ntohs(address.sin_port);
}

SilentServer::SilentServer(const std::string& socketPath)
    : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), socketPath_(socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(socketPath.size(), sizeof address.sun_path);
    // The address is zeroed and one byte is held back, so the path stays null-terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

SilentServer::~SilentServer() {
    closing_ = true;
    // The thread must end before connections_ is read, as no mutex guards it. It is not joinable
    // when Listen was not called.
    if (acceptor_.joinable())
        acceptor_.join();
    for (const int connection : connections_)
        ::close(connection);
    ::close(socket_);
    if (!socketPath_.empty())
        ::unlink(socketPath_.c_str());
}

void SilentServer::Listen() {
    EXPECT_EQ(::listen(socket_, 16), 0);
    acceptor_ = std::thread([this] { AcceptUntilClosed(); });
}

void SilentServer::AcceptUntilClosed() {
    while (!closing_) {
        pollfd waiting{socket_, POLLIN, 0};
        // A timeout goes round again, so closing_ is seen within about 20 ms; a bare accept could
        // block the join.
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            connections_.push_back(connection);
            ++accepted_;
        }
    }
}

} // namespace dbs::test

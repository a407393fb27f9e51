#pragma once
// The system's sockets: Winsock, or the POSIX calls under the same names, and the few calls
// whose names or errors differ between them.

#include <cstddef>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace dbs {

#ifdef _WIN32
using SocketHandle = SOCKET;
inline constexpr SocketHandle kNoSocket = INVALID_SOCKET;
#else
using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;
#endif

// Whether sockets may be used: Windows wants Winsock started first (once, here).
[[nodiscard]] bool SocketsReady();

// The error of the last failed socket call of this thread.
[[nodiscard]] int LastSocketError();

// A stream socket of family (AF_INET, AF_INET6) whose calls never block; kNoSocket on failure.
[[nodiscard]] SocketHandle OpenNonBlockingStream(int family);

void CloseSocket(SocketHandle socket);

// Reads what has come, up to size bytes: their count, 0 at the end, negative on failure.
[[nodiscard]] long ReceiveSome(SocketHandle socket, char* buffer, std::size_t size);

// What a socket error of connect means.
[[nodiscard]] bool IsConnectInProgress(int error);
[[nodiscard]] bool IsConnectionRefused(int error);
[[nodiscard]] bool IsConnectTimedOut(int error);

enum class SocketWait { Ready, TimedOut, Failed };
// Waits up to milliseconds until socket can be read, or for a connect to end (done or failed).
[[nodiscard]] SocketWait WaitForSocket(SocketHandle socket, bool forConnect, int milliseconds);

// A socket that closes itself.
class OwnedSocket {
public:
    explicit OwnedSocket(SocketHandle socket) : socket_(socket) {}
    ~OwnedSocket() {
        if (valid())
            CloseSocket(socket_);
    }
    OwnedSocket(const OwnedSocket&) = delete;
    OwnedSocket& operator=(const OwnedSocket&) = delete;
    [[nodiscard]] SocketHandle get() const { return socket_; }
    [[nodiscard]] bool valid() const { return socket_ != kNoSocket; }

private:
    SocketHandle socket_;
};

} // namespace dbs

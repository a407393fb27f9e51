/*
 * Wraps the POSIX socket calls, leaving each failure in errno, so LastSocketError must be asked
 * before another call changes it.
 */
#include "platform/Sockets.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace dbs {

bool SocketsReady() {
    return true;
}

int LastSocketError() {
    return errno;
}

SocketHandle OpenNonBlockingStream(int family) {
    return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

void CloseSocket(SocketHandle socket) {
    ::close(socket);
}

long ReceiveSome(SocketHandle socket, char* buffer, std::size_t size) {
    return ::recv(socket, buffer, size, 0);
}

bool IsConnectInProgress(int error) {
    return error == EINPROGRESS;
}
bool IsConnectionRefused(int error) {
    return error == ECONNREFUSED;
}
bool IsConnectTimedOut(int error) {
    return error == ETIMEDOUT;
}

SocketWait WaitForSocket(SocketHandle socket, bool forConnect, int milliseconds) {
    pollfd ready{socket, static_cast<short>(forConnect ? POLLOUT : POLLIN), 0};
    const int count = ::poll(&ready, 1, milliseconds);
    // poll also counts an error or hang-up as an event, so Ready after a connect does not yet mean
    // connected. A wait broken by a signal is Failed.
    return count > 0 ? SocketWait::Ready : count == 0 ? SocketWait::TimedOut : SocketWait::Failed;
}

} // namespace dbs

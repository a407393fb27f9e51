/*
 * Thin layer over Winsock for talking to a server within time limits: a stream socket is opened
 * non-blocking, select waits for its connect or its data, and small predicates sort the error
 * codes. SocketsReady has to succeed before the other calls work.
 */
#include "platform/Sockets.h"

namespace dbs {

// Started once for the whole program and never cleaned up: the client library starts its own.
bool SocketsReady() {
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

int LastSocketError() {
    return ::WSAGetLastError();
}

SocketHandle OpenNonBlockingStream(int family) {
    const SOCKET socket = ::socket(family, SOCK_STREAM, IPPROTO_TCP);
    u_long nonBlocking = 1;
    // When the mode cannot be set the socket is closed at once, so a caller never gets one that
    // could block.
    if (socket != INVALID_SOCKET &&
        ::ioctlsocket(socket, static_cast<long>(FIONBIO), &nonBlocking) != 0) {
        ::closesocket(socket);
        return INVALID_SOCKET;
    }
    return socket;
}

void CloseSocket(SocketHandle socket) {
    ::closesocket(socket);
}

long ReceiveSome(SocketHandle socket, char* buffer, std::size_t size) {
    return ::recv(socket, buffer, static_cast<int>(size), 0);
}

bool IsConnectInProgress(int error) {
    // Winsock reports a pending non-blocking connect with this code, not with WSAEINPROGRESS.
    return error == WSAEWOULDBLOCK;
}
bool IsConnectionRefused(int error) {
    return error == WSAECONNREFUSED;
}
bool IsConnectTimedOut(int error) {
    return error == WSAETIMEDOUT;
}

// select, not WSAPoll: before Windows 10 2004 WSAPoll never reports a connect that failed.
SocketWait WaitForSocket(SocketHandle socket, bool forConnect, int milliseconds) {
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    // 2500 ms becomes 2 s and 500000 microseconds.
    timeval bound{milliseconds / 1000, milliseconds % 1000 * 1000};
    // Winsock reports a failed connect in the except set, so Ready means that the connect ended,
    // not that it succeeded.
    const int count = ::select(0, forConnect ? nullptr : &ready, forConnect ? &ready : nullptr,
                               forConnect ? &failed : nullptr, &bound);
    return count > 0 ? SocketWait::Ready : count == 0 ? SocketWait::TimedOut : SocketWait::Failed;
}

} // namespace dbs

/*
 * Makes one TCP connection to a numeric address and reports how far it got. ProbeTcp turns the
 * address into a socket address, starts a connect that does not block, waits for its end and then
 * collects the peer's first bytes. One deadline, fixed before the connect, covers both waits, so a
 * slow connect leaves less time for reading. Failures at any step become an outcome with the
 * system's error.
 */
#include "platform/TcpProbe.h"

#include "platform/Sockets.h"

#include <cerrno>
#include <cstdint>

namespace dbs {

namespace {

using Clock = std::chrono::steady_clock;

// A packet header of four bytes and a server's greeting or refusal fit in far less.
constexpr std::size_t kReadLimit = 512;

int MillisecondsLeft(Clock::time_point deadline) {
    // Rounds down to whole milliseconds; a deadline already past gives 0, never a negative wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Enough has come: the whole packet that the first four bytes announce, or bytes that cannot
// begin a server's first packet (another sequence number than 0, a length beyond the limit).
bool EnoughRead(const std::string& bytes) {
    if (bytes.size() < 4)
        return false;
    // The length is three bytes, lowest first, and leaves out the header: 4A 00 00 00 announces 74
    // bytes, so 78 must come in all.
    const std::size_t length = static_cast<unsigned char>(bytes[0]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8 |
                               static_cast<std::size_t>(static_cast<unsigned char>(bytes[2])) << 16;
    return bytes[3] != 0 || length + 4 > kReadLimit || bytes.size() >= 4 + length;
}

void ReadFirstBytes(SocketHandle socket, Clock::time_point deadline, TcpProbeResult& result) {
    char buffer[kReadLimit];
    while (result.firstBytes.size() < kReadLimit && !EnoughRead(result.firstBytes)) {
        // A timeout, a failure or the peer's close ends the reading but keeps the bytes that came
        // before; the outcome stays Connected.
        if (WaitForSocket(socket, false, MillisecondsLeft(deadline)) != SocketWait::Ready)
            return;
        // Asking only for the room that is left keeps firstBytes within kReadLimit over several
        // reads.
        const long n = ReceiveSome(socket, buffer, kReadLimit - result.firstBytes.size());
        if (n <= 0)
            return;
        result.firstBytes.append(buffer, static_cast<std::size_t>(n));
    }
}

TcpProbeResult FailedConnect(int error) {
    return {IsConnectionRefused(error) ? TcpProbeResult::Outcome::Refused
            : IsConnectTimedOut(error) ? TcpProbeResult::Outcome::NoAnswer
                                       : TcpProbeResult::Outcome::Unreachable,
            error,
            {}};
}

} // namespace

TcpProbeResult ProbeTcp(const std::string& address, int port, std::chrono::milliseconds bound) {
    if (!SocketsReady())
        return {TcpProbeResult::Outcome::NotAvailable, LastSocketError(), {}};
    const Clock::time_point deadline = Clock::now() + bound;
    sockaddr_storage peer{};
    socklen_t size = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&peer);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&peer);
    // inet_pton accepts only numeric addresses, so no name lookup can outlast the bound; a host
    // name falls through to EINVAL.
    if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof *v4;
    } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        size = sizeof *v6;
    } else {
        return {TcpProbeResult::Outcome::Unreachable, EINVAL, {}};
    }
    const OwnedSocket socket(OpenNonBlockingStream(peer.ss_family));
    if (!socket.valid())
        return {TcpProbeResult::Outcome::Unreachable, LastSocketError(), {}};
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&peer), size) != 0) {
        const int error = LastSocketError();
        // A connect that does not block normally reports that it is in progress; other errors are
        // final.
        if (!IsConnectInProgress(error))
            return FailedConnect(error);
        if (WaitForSocket(socket.get(), true, MillisecondsLeft(deadline)) != SocketWait::Ready)
            return {TcpProbeResult::Outcome::NoAnswer, 0, {}};
        // The wait tells only that the connect has ended; SO_ERROR tells how, with 0 for success.
        int pending = 0;
        socklen_t length = sizeof pending;
        (void)::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&pending),
                           &length);
        if (pending != 0)
            return FailedConnect(pending);
    }
    TcpProbeResult result;
    result.outcome = TcpProbeResult::Outcome::Connected;
    ReadFirstBytes(socket.get(), deadline, result);
    return result;
}

} // namespace dbs

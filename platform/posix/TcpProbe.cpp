/*
 * Connects to a numeric address and collects the first bytes the server sends, to tell a refusal,
 * silence and an answer apart. One deadline, set on entry, bounds both the connect and the
 * reading, so time spent on the first is gone for the second. Once connected, the outcome stays
 * Connected however little arrives. The socket closes on every return through its Descriptor.
 */
#include "platform/TcpProbe.h"

#include "platform/posix/Descriptor.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dbs {

namespace {

using Clock = std::chrono::steady_clock;

// A packet header of four bytes and a server's greeting or refusal fit in far less.
constexpr std::size_t kReadLimit = 512;

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll takes a negative timeout as a wait without end; with 0 it still
    // reports what is ready now.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Enough has come: the whole packet that the first four bytes announce, or bytes that cannot
// begin a server's first packet (another sequence number than 0, a length beyond the limit).
bool EnoughRead(const std::string& bytes) {
    if (bytes.size() < 4)
        return false;
    // The length is three bytes, lowest first: 4A 00 00 gives 74, so the packet is whole at 78
    // bytes. The casts keep a byte of 80 or more from turning negative and setting the higher
    // bits.
    const std::size_t length = static_cast<unsigned char>(bytes[0]) |
                               static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8 |
                               static_cast<std::size_t>(static_cast<unsigned char>(bytes[2])) << 16;
    return bytes[3] != 0 || length + 4 > kReadLimit || bytes.size() >= 4 + length;
}

void ReadFirstBytes(int socket, Clock::time_point deadline, TcpProbeResult& result) {
    char buffer[kReadLimit];
    while (result.firstBytes.size() < kReadLimit && !EnoughRead(result.firstBytes)) {
        pollfd readable{socket, POLLIN, 0};
        // Time running out or a failed poll ends the reading without an error; the bytes that came
        // before stay in the result.
        if (::poll(&readable, 1, MillisecondsLeft(deadline)) <= 0)
            return;
        // The server may send its packet in pieces, so each read asks only for the room left and
        // the total never passes kReadLimit.
        const ssize_t n = ::recv(socket, buffer, kReadLimit - result.firstBytes.size(), 0);
        if (n <= 0)
            return;
        result.firstBytes.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

TcpProbeResult ProbeTcp(const std::string& address, int port, std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    sockaddr_storage peer{};
    socklen_t size = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&peer);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&peer);
    // inet_pton takes numeric addresses only, so a host name ends as Unreachable with EINVAL and
    // no lookup can delay the probe.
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
    const Descriptor socket(
        ::socket(peer.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return {TcpProbeResult::Outcome::Unreachable, errno, {}};
    TcpProbeResult result;
    // A connect that succeeds at once skips the wait and goes straight to reading.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&peer), size) != 0) {
        if (errno != EINPROGRESS)
            return {errno == ECONNREFUSED ? TcpProbeResult::Outcome::Refused
                                          : TcpProbeResult::Outcome::Unreachable,
                    errno,
                    {}};
        pollfd writable{socket.get(), POLLOUT, 0};
        if (::poll(&writable, 1, MillisecondsLeft(deadline)) <= 0)
            return {TcpProbeResult::Outcome::NoAnswer, 0, {}};
        // A writable socket only means that the attempt has ended; SO_ERROR tells how, with 0 for
        // success.
        int error = 0;
        socklen_t length = sizeof error;
        (void)::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0)
            return {error == ECONNREFUSED ? TcpProbeResult::Outcome::Refused
                    : error == ETIMEDOUT  ? TcpProbeResult::Outcome::NoAnswer
                                          : TcpProbeResult::Outcome::Unreachable,
                    error,
                    {}};
    }
    result.outcome = TcpProbeResult::Outcome::Connected;
    ReadFirstBytes(socket.get(), deadline, result);
    return result;
}

} // namespace dbs

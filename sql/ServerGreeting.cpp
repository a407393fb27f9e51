/*
 * Sorts the first bytes a server sends into a refusal, a greeting or another protocol. They must
 * form exactly one packet to count as either of the first two; other input becomes OtherProtocol
 * with a printable first line. Empty input leaves the result at its defaults.
 */
#include "sql/ServerGreeting.h"

#include <algorithm>

namespace dbs {

namespace {

constexpr unsigned char kProtocolVersion10 = 0x0a;
constexpr unsigned char kErrorPacket = 0xff;
constexpr unsigned int kClientSsl = 0x0800;
constexpr std::size_t kHeader = 4;
constexpr std::size_t kLineLimit = 60;

// Gives 0 past the end, so short input needs no check by the caller. The cast keeps bytes from
// 0x80 up from turning negative.
unsigned int Byte(const std::string& bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

std::string FirstLine(const std::string& bytes) {
    // A missing line end gives npos, the largest value, so the 60-byte limit applies.
    std::string line = bytes.substr(0, std::min({bytes.find('\r'), bytes.find('\n'), kLineLimit}));
    std::replace_if(
        line.begin(), line.end(),
        [](char c) {
            return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126;
        },
        '?');
    return line;
}

std::size_t PayloadLength(const std::string& bytes) {
    return Byte(bytes, 0) | Byte(bytes, 1) << 8 | Byte(bytes, 2) << 16;
}

} // namespace

ServerGreeting ReadServerGreeting(const std::string& firstBytes) {
    ServerGreeting greeting;
    if (firstBytes.empty())
        return greeting;
    const std::size_t length = PayloadLength(firstBytes);
    // The length excludes the header: bytes 4A 00 00 mean 74, which needs exactly 78 bytes in all.
    const bool framed = firstBytes.size() >= kHeader + 1 && firstBytes.size() == kHeader + length;
    const std::string payload = framed ? firstBytes.substr(kHeader) : std::string();
    if (framed && Byte(payload, 0) == kErrorPacket && payload.size() >= 3) {
        greeting.kind = ServerGreeting::Kind::Refusal;
        // Low byte first: 15 04 is 0x0415, error 1045.
        greeting.error = Byte(payload, 1) | Byte(payload, 2) << 8;
        greeting.text = payload.substr(3);
        return greeting;
    }
    // For version "8.0.1" the zero stands at 6 and the capabilities at 20, so the payload needs at
    // least 22 bytes.
    const std::size_t versionEnd = payload.find('\0', 1);
    // Version, thread id (4), first scramble part (8), filler (1), capabilities (2).
    if (framed && Byte(payload, 0) == kProtocolVersion10 && versionEnd != std::string::npos &&
        payload.size() >= versionEnd + 1 + 4 + 8 + 1 + 2) {
        greeting.kind = ServerGreeting::Kind::Greeting;
        greeting.text = payload.substr(1, versionEnd - 1);
        const std::size_t capabilities = versionEnd + 1 + 4 + 8 + 1;
        greeting.offersTls = ((Byte(payload, capabilities) | Byte(payload, capabilities + 1) << 8) &
                              kClientSsl) != 0;
        return greeting;
    }
    greeting.kind = ServerGreeting::Kind::OtherProtocol;
    greeting.text = FirstLine(firstBytes);
    return greeting;
}

} // namespace dbs

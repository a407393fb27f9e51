// What the first bytes on the MySQL port are: a greeting (version, whether it offers TLS), the
// server's refusal before login, another protocol, or nothing.

#include "sql/ServerGreeting.h"

#include <gtest/gtest.h>

using namespace dbs;

namespace {

// A packet of payload with its four-byte header.
std::string Packet(const std::string& payload) {
    const std::size_t n = payload.size();
    return std::string{static_cast<char>(n & 0xff), static_cast<char>((n >> 8) & 0xff),
                       static_cast<char>((n >> 16) & 0xff), '\0'} +
           payload;
}

// A protocol-10 greeting: version, thread id, scramble, filler, the low capability bytes.
std::string Greeting(const std::string& version, unsigned char capabilityHigh) {
    return Packet(std::string("\x0a") + version + std::string(1, '\0') + std::string(4, '\1') +
                  std::string(8, 'a') + std::string(1, '\0') + std::string(1, '\xff') +
                  std::string(1, static_cast<char>(capabilityHigh)) + std::string(20, 'x'));
}

} // namespace

TEST(ServerGreeting, EachKindIsTold) {
    const struct {
        std::string bytes;
        ServerGreeting::Kind kind;
        std::string text;
        unsigned int error;
        bool offersTls;
    } cases[] = {
        {"", ServerGreeting::Kind::Nothing, "", 0, false},
        {Greeting("10.11.19-MariaDB", 0x08), ServerGreeting::Kind::Greeting, "10.11.19-MariaDB", 0,
         true},
        {Greeting("5.7.44", 0x00), ServerGreeting::Kind::Greeting, "5.7.44", 0, false},
        // 1040 before login: too many connections.
        {Packet(std::string("\xff\x10\x04Too many connections")), ServerGreeting::Kind::Refusal,
         "Too many connections", 1040, false},
        {Packet(std::string("\xff\x6a\x04Host 'x' is not allowed")), ServerGreeting::Kind::Refusal,
         "Host 'x' is not allowed", 1130, false},
        {"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n",
         ServerGreeting::Kind::OtherProtocol, "HTTP/1.1 400 Bad Request", 0, false},
        {"SSH-2.0-OpenSSH_9.2\r\n", ServerGreeting::Kind::OtherProtocol, "SSH-2.0-OpenSSH_9.2", 0,
         false},
        // A packet cut short is no greeting; its bytes are shown printable up to a line break
        // (here the length 42 as '*', three zero bytes, the protocol byte 10).
        {Greeting("10.11", 0x08).substr(0, 9), ServerGreeting::Kind::OtherProtocol, "*???", 0,
         false},
    };
    for (const auto& c : cases) {
        const ServerGreeting greeting = ReadServerGreeting(c.bytes);
        EXPECT_EQ(greeting.kind, c.kind) << c.text;
        EXPECT_EQ(greeting.text, c.text);
        EXPECT_EQ(greeting.error, c.error) << c.text;
        EXPECT_EQ(greeting.offersTls, c.offersTls) << c.text;
    }
}

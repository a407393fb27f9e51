#pragma once
// What a peer sent first on a connection to the MySQL port, read as the MySQL protocol's
// first packet: a greeting, the server's refusal, or something else.

#include <optional>
#include <string>

namespace dbs {

struct ServerGreeting {
    enum class Kind { Nothing, Greeting, Refusal, OtherProtocol };
    Kind kind = Kind::Nothing;
    // Greeting: the server's version; refusal: its error text; other protocol: the first line
    // of what came, its unprintable bytes as '?'.
    std::string text;
    // Refusal: the server's error number.
    unsigned int error = 0;
    // Greeting: whether the server offers an encrypted connection.
    bool offersTls = false;
};

[[nodiscard]] ServerGreeting ReadServerGreeting(const std::string& firstBytes);

} // namespace dbs

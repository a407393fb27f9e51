/*
 * Asks Linux for the running program's path and the computer's short name, giving no value on
 * failure.
 */
#include "platform/SystemInfo.h"

#include "platform/Text.h"

#include <climits>
#include <unistd.h>

namespace dbs {

std::optional<std::string> ExecutablePath() {
    char buffer[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return std::nullopt;
    // readlink writes no terminating zero, so the length must come from n.
    return FromUtf8(std::string_view(buffer, std::size_t(n)));
}

std::optional<std::string> ComputerNameFitting(std::size_t bufferSize) {
    char host[HOST_NAME_MAX + 2] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return std::nullopt;
    std::string name(host);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.resize(dot);
    // One more for the terminating zero: "db1" needs a bufferSize of at least 4.
    if (name.size() + 1 > bufferSize)
        return std::nullopt;
    return FromUtf8(name);
}

} // namespace dbs

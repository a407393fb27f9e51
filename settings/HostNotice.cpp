/*
 * Checks a host text for a port first and blanks second, and words a notice for the first of the
 * two found, so "my server:3307" gets the port notice only. An empty host gets none.
 */
#include "settings/HostNotice.h"

#include "platform/Cp1250Literal.h"

#include <algorithm>

namespace dbs {

namespace {

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "name:3307" (one colon), or "[address]:3307".
bool HoldsPort(const std::string& host) {
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || !AllDigits(host.substr(colon + 1)))
        return false;
    // In "[::1]:3307" the last colon follows "]", so 3307 is a port. In "::1" digits follow the
    // last colon too, but the first colon is another one, so it passes as an address.
    const bool bracketed = host.front() == '[' && colon > 0 && host[colon - 1] == ']';
    return bracketed || host.find(':') == colon;
}

bool HoldsBlank(const std::string& host) {
    // Without the cast, a signed char would make Windows-1250 letters from 0x80 up negative, and
    // they would count as blanks.
    return std::any_of(host.begin(), host.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

} // namespace

std::optional<std::string> HostNotice(const std::string& host) {
    if (host.empty())
        return std::nullopt;
    if (HoldsPort(host))
        return "Název serveru \""_cp + host +
               "\" obsahuje port. Programy sady se připojují vždy na port 3306, port v názvu "
               "serveru připojení znemožní: zadejte jen název nebo adresu serveru."_cp;
    if (HoldsBlank(host))
        return "Název serveru \""_cp + host +
               "\" obsahuje mezeru nebo jiný prázdný znak, se kterým se k serveru nelze "
               "připojit: zadejte jen název nebo adresu serveru."_cp;
    return std::nullopt;
}

} // namespace dbs

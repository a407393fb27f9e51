/*
 * Decides whether a host given as text means the computer that the program runs on. The tests go
 * from cheap to costly: empty text, localhost, a loopback address, the machine's own name, then a
 * walk over its network interfaces. The first match ends the search, and a system call that fails
 * counts as no match. No name is looked up through DNS.
 */
#include "platform/ThisMachine.h"

#include <arpa/inet.h>
#include <climits>
#include <ifaddrs.h>
#include <netdb.h>
#include <strings.h>
#include <unistd.h>

namespace dbs {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return !b.empty() && ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool IsLoopbackAddress(const std::string& host) {
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool IsOwnName(const std::string& host) {
    // gethostname is told one byte less than there is, so the last zero stays and the text ends
    // even when the name is cut.
    char name[HOST_NAME_MAX + 2] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return false;
    const std::string full(name);
    // For a machine called pc1.example.org both that and pc1 match; without a dot, find gives npos
    // and substr keeps the whole name.
    return SameName(host, full) || SameName(host, full.substr(0, full.find('.')));
}

bool IsOwnAddress(const std::string& host) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool own = false;
    for (const ifaddrs* entry = list; entry != nullptr && !own; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, which must be tested before its
        // family is read.
        if (entry->ifa_addr == nullptr ||
            (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        const socklen_t size =
            entry->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        char text[NI_MAXHOST] = {};
        if (::getnameinfo(entry->ifa_addr, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST) ==
            0) {
            std::string address(text);
            address = address.substr(0, address.find('%')); // the zone of a link-local address
            own = SameName(host, address);
        }
    }
    ::freeifaddrs(list);
    return own;
}

} // namespace

bool NamesThisMachine(const std::string& host) {
    return host.empty() || SameName(host, "localhost") || IsLoopbackAddress(host) ||
           IsOwnName(host) || IsOwnAddress(host);
}

} // namespace dbs

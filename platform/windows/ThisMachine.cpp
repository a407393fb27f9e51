#include "platform/ThisMachine.h"

#include "platform/SystemInfo.h"

#include <cstring>

namespace dbs {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return !b.empty() && _stricmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

// Its own addresses other than loopback are not looked up here.
bool NamesThisMachine(const std::string& host) {
    const std::string name = ComputerNameFitting(256).value_or("");
    return host.empty() || SameName(host, "localhost") || host.rfind("127.", 0) == 0 ||
           host == "::1" || SameName(host, name) || SameName(host.substr(0, host.find('.')), name);
}

} // namespace dbs

#include "platform/HostLookup.h"

#include <algorithm>

namespace dbs {

// The Windows build leaves the lookup to the client library: the diagnosis then works from the
// library's error alone.
HostAddresses LookUpHost(const std::string&, std::chrono::milliseconds) {
    return {HostAddresses::Outcome::Failed, {}};
}

bool IsNumericAddress(const std::string& host) {
    return !host.empty() && (host.find(':') != std::string::npos ||
                             std::all_of(host.begin(), host.end(), [](char c) {
                                 return c == '.' || (c >= '0' && c <= '9');
                             }));
}

} // namespace dbs

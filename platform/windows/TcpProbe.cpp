#include "platform/TcpProbe.h"

namespace dbs {

// The Windows build makes no probe: the diagnosis then works from the library's error alone.
TcpProbeResult ProbeTcp(const std::string&, int, std::chrono::milliseconds) {
    return {TcpProbeResult::Outcome::NotAvailable, 0, {}};
}

} // namespace dbs

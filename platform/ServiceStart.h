#pragma once
// Starting the local MySQL server as the system registers it. On Windows the server program
// is started; on Linux the service manager is asked to start the server's systemd unit, so
// that the server runs as its service user with its own options.

#include <string>

namespace dbs {

// The service manager's program; empty (the default) is the system's systemctl. Tests put a
// stand-in here, so that none of them ever starts the machine's server.
void SetServiceManager(const std::string& program);

// Asks for the start of the server whose program the lookup found, without waiting for the
// server: on Linux "systemctl start --no-block UNIT" for the unit that ServiceUnitName finds.
// True when the request was made and accepted. A unit under a root that a test set is never
// handed to the machine's own service manager.
[[nodiscard]] bool StartServerService(const std::string& serverProgram);

} // namespace dbs

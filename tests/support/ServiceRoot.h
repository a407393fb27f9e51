#pragma once
// A machine of the test's own for the local server lookup: systemd units, server programs and
// /etc/mysql under a temporary root, so that no test ever reads or starts the machine's server.

#include "tests/support/Files.h"

#include <string>

namespace dbs::test {

class ServiceRoot {
public:
    // Points the lookup at an empty root: no server is installed.
    ServiceRoot();
    // Points the lookup back at the machine's own root.
    ~ServiceRoot();
    ServiceRoot(const ServiceRoot&) = delete;
    ServiceRoot& operator=(const ServiceRoot&) = delete;

    // Installs a server whose unit names a program that is a shell script with this body;
    // returns the program's path.
    std::string InstallServerProgram(const std::string& scriptBody);

private:
    TempFolder root_;
};

} // namespace dbs::test

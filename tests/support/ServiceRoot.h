#pragma once
// A machine of the test's own for the local server lookup: systemd units, server programs and
// /etc/mysql under a temporary root, and a stand-in service manager, so that no test ever reads
// or starts the machine's server.

#include "tests/support/Files.h"

#include <string>
#include <vector>

namespace dbs::test {

class ServiceRoot {
public:
    // Points the lookup at an empty root: no server is installed. The stand-in service manager
    // writes down each request and, as systemd would, starts the installed server program in
    // the background.
    ServiceRoot();
    // Points the lookup back at the machine's own root and its own service manager.
    ~ServiceRoot();
    ServiceRoot(const ServiceRoot&) = delete;
    ServiceRoot& operator=(const ServiceRoot&) = delete;

    // Installs a server whose unit names a program that is a shell script with this body;
    // returns the program's path.
    std::string InstallServerProgram(const std::string& scriptBody);
    // From now on the stand-in refuses every request, as systemctl does without permission.
    void RefuseServiceStarts();
    // The requests made of the service manager, one line of arguments each.
    std::vector<std::string> ServiceManagerRequests() const;

private:
    void WriteServiceManager(bool accepts);

    TempFolder root_;
};

} // namespace dbs::test

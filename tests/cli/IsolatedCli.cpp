// dbsettings-cli for the tests of its connection test: the local server lookup reads the root
// named by DBS_TEST_SERVICE_ROOT, never the machine's own, and a start goes to the stand-in
// service manager that DBS_TEST_SERVICE_MANAGER names, if any.

#include "cli/CommandLineProgram.h"
#include "platform/ServiceImagePath.h"
#include "platform/ServiceStart.h"

#include <cstdlib>

int main(int argc, char* argv[]) {
    const char* root = std::getenv("DBS_TEST_SERVICE_ROOT");
    if (root == nullptr || *root == '\0')
        return 99;
    dbs::SetServiceRoot(root);
    if (const char* manager = std::getenv("DBS_TEST_SERVICE_MANAGER"))
        dbs::SetServiceManager(manager);
    return dbs::RunCommandLine(argc, argv);
}

// dbsettings-cli for the tests of its connection test: the local server lookup reads the root
// named by DBS_TEST_SERVICE_ROOT, never the machine's own.

#include "cli/CommandLineProgram.h"
#include "platform/ServiceImagePath.h"

#include <cstdlib>

int main(int argc, char* argv[]) {
    const char* root = std::getenv("DBS_TEST_SERVICE_ROOT");
    if (root == nullptr || *root == '\0')
        return 99;
    dbs::SetServiceRoot(root);
    return dbs::RunCommandLine(argc, argv);
}

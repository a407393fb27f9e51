#include "platform/ServiceStart.h"

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/ServiceImagePath.h"

namespace dbs {

namespace {

std::string& ManagerSetting() {
    static std::string program;
    return program;
}

// The system's own systemctl, by a fixed path: a search of PATH could run another program.
std::string SystemServiceManager() {
    for (const char* path : {"/usr/bin/systemctl", "/bin/systemctl"}) {
        if (FileExists(path))
            return path;
    }
    return {};
}

} // namespace

void SetServiceManager(const std::string& program) {
    ManagerSetting() = program;
}

bool StartServerService(const std::string&) {
    const std::string unit = ServiceUnitName();
    if (unit.empty())
        return false;
    std::string manager = ManagerSetting();
    if (manager.empty()) {
        if (!ServiceRootIsMachines())
            return false;
        manager = SystemServiceManager();
    }
    // The request is queued and answered at once; the server comes up meanwhile.
    return RunProgram(manager, {"start", "--no-block", unit});
}

} // namespace dbs

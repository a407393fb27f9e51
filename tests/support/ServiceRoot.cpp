#include "tests/support/ServiceRoot.h"

#include "platform/ServiceImagePath.h"
#include "platform/ServiceStart.h"

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace dbs::test {

namespace {

void Put(const std::string& path, const std::string& bytes, mode_t mode) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
    ::chmod(path.c_str(), mode);
}

constexpr const char* kServerProgram = "/usr/sbin/mariadbd";

} // namespace

ServiceRoot::ServiceRoot() {
    SetServiceRoot(root_.path());
    WriteServiceManager(true);
    SetServiceManager(root_.file("service-manager"));
}

ServiceRoot::~ServiceRoot() {
    SetServiceManager("");
    SetServiceRoot("");
}

std::string ServiceRoot::InstallServerProgram(const std::string& scriptBody) {
    // The unit names the program without the root, while the file itself lies under it.
    Put(root_.path() + "/lib/systemd/system/mariadb.service",
        std::string("[Service]\nExecStart=") + kServerProgram + "\n", 0644);
    const std::string program = root_.path() + kServerProgram;
    Put(program, "#!/bin/sh\n" + scriptBody + "\n", 0755);
    return program;
}

void ServiceRoot::RefuseServiceStarts() {
    WriteServiceManager(false);
}

std::vector<std::string> ServiceRoot::ServiceManagerRequests() const {
    std::vector<std::string> requests;
    // The log appears with the first request, so a missing one means no requests.
    std::istringstream log(std::filesystem::exists(root_.file("service-manager.log"))
                               ? ReadBytes(root_.file("service-manager.log"))
                               : std::string());
    for (std::string line; std::getline(log, line);)
        requests.push_back(line);
    return requests;
}

void ServiceRoot::WriteServiceManager(bool accepts) {
    const std::string program = root_.path() + kServerProgram;
    // The script tests for the program at each request, so a server installed after the
    // constructor is still found. The test and the run go to the background together, and exit 0
    // follows even with no program installed.
    std::string script = "#!/bin/sh\necho \"$*\" >> '" + root_.file("service-manager.log") + "'\n";
    // Accepted: the unit's command starts as systemd starts it, apart and not waited for.
    script += accepts ? "[ -x '" + program + "' ] && '" + program +
                            "' </dev/null >/dev/null 2>&1 &\nexit 0\n"
                      : std::string("exit 1\n");
    Put(root_.file("service-manager"), script, 0755);
}

} // namespace dbs::test

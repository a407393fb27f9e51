#include "tests/support/ServiceRoot.h"

#include "platform/ServiceImagePath.h"

#include <filesystem>
#include <sys/stat.h>

namespace dbs::test {

namespace {

void Put(const std::string& path, const std::string& bytes, mode_t mode) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
    ::chmod(path.c_str(), mode);
}

} // namespace

ServiceRoot::ServiceRoot() {
    SetServiceRoot(root_.path());
}

ServiceRoot::~ServiceRoot() {
    SetServiceRoot("");
}

std::string ServiceRoot::InstallServerProgram(const std::string& scriptBody) {
    Put(root_.path() + "/lib/systemd/system/mariadb.service",
        "[Service]\nExecStart=/usr/sbin/mariadbd\n", 0644);
    const std::string program = root_.path() + "/usr/sbin/mariadbd";
    Put(program, "#!/bin/sh\n" + scriptBody + "\n", 0755);
    return program;
}

} // namespace dbs::test

#include "settings/Workstation.h"

#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"

#include <algorithm>

namespace dbs {

std::string ProgramDir() {
    const auto exe = ExecutablePath();
    return exe ? FileDirectory(*exe) : std::string();
}

std::string ComputerName() {
    return ComputerNameFitting(16).value_or(std::string());
}

bool LaunchDetached(const std::string& command, PathStyle style) {
    if (SameTextIgnoringSpaces(command, std::string()))
        return false;
    // Quotes get no special treatment here: the program part ends at the first blank.
    const std::string program = command.substr(0, command.find(' '));
    return StartDetached(command, FileDirectory(program, style));
}

} // namespace dbs

#pragma once
// The settings program's start, the same in every front end once its toolkit is up.

#include <functional>
#include <optional>
#include <string>

namespace dbs {

// Shows the settings window until it closes; gives the program's exit code.
using ShowSettingsWindowFunction =
    std::function<int(const std::string& launchCommand, const std::string& programFile)>;

// Installs the message windows and the progress window, reports a program path or first
// argument that Windows-1250 cannot hold, and shows the settings window unless the program
// cannot go on (exit code 1). launchCommand: the program's first argument, nullopt when
// Windows-1250 cannot hold it.
int RunSettingsProgram(const std::optional<std::string>& launchCommand,
                       const ShowSettingsWindowFunction& showWindow);

} // namespace dbs

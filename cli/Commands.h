#pragma once
// The commands of dbsettings-cli on the settings of one program folder. Each gives the
// program's exit code (cli/Console.h) and writes its texts to standard output and error.

#include "cli/Arguments.h"

#include <string>

namespace dbs {

// programFile: the program whose application INI file is read, as the window's own path.
// --computer acts on that workstation's section, and is refused (kExitUsage) when the
// application INI file gives every workstation the one section.
[[nodiscard]] int ShowSettings(const std::string& programFile, const CliArguments& arguments);
[[nodiscard]] int SetSettings(const std::string& programFile, const CliArguments& arguments);
[[nodiscard]] int TestSettings(const std::string& programFile, const CliArguments& arguments);

} // namespace dbs

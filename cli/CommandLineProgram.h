#pragma once
// dbsettings-cli: the settings of the suite's database from a terminal or a script, through
// the same model as the settings window, without a display.

namespace dbs {

// The whole program for its arguments; gives the exit code.
[[nodiscard]] int RunCommandLine(int argc, char* argv[]);

} // namespace dbs

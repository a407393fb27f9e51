#pragma once
// The workstation that the settings program runs on: the program's own folder, the
// computer's name, and the start of the suite's main program. None keeps state or shows
// anything; failures come back as results.

#include "common/TextRoutines.h"
#include "platform/Paths.h"

#include <cstdint>
#include <string>

namespace dbs {

// The running program's directory; the empty text when it cannot be read.
std::string ProgramDir();
std::string ComputerName();
// Starts a whole command line as an independent process, working in its program's
// directory. False for a blank command or when the start fails.
bool LaunchDetached(const std::string& command, PathStyle style = kNativePathStyle);

} // namespace dbs

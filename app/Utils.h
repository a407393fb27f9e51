#pragma once
// Small routines of the settings program: its own paths, the computer name, texts for
// messages, blank tests and the start of the main program. None keeps state or shows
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

#pragma once
// The start of a program that talks through the console: its arguments and texts in UTF-8.

#include <string>
#include <vector>

namespace dbs {

// Sets the console and the C library up for UTF-8 texts (the system's error texts in the
// user's language where the system has them) and gives the program's arguments without its
// name, in UTF-8.
[[nodiscard]] std::vector<std::string> StartConsoleProgram(int argc, char* argv[]);

} // namespace dbs

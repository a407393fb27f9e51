#pragma once
// Starting other programs as independent processes.

#include <string>
#include <vector>

namespace dbs {

// The words of a command line: blanks separate, double quotes group blanks into a word and
// are removed.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Starts the first word of commandLine with the other words as arguments, in
// workingDirectory, in a session of its own, standard input and output on /dev/null, with
// this program's environment; never waits for it. False when the program cannot be started,
// also for an empty or missing working directory.
[[nodiscard]] bool StartDetached(const std::string& commandLine,
                                 const std::string& workingDirectory);

// Runs program with arguments, standard input and output on /dev/null, and waits for it to
// end. True when it ran and exited with status 0.
[[nodiscard]] bool RunProgram(const std::string& program,
                              const std::vector<std::string>& arguments);

} // namespace dbs

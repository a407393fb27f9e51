#pragma once
// dbsettings-cli run as a real process, as a script runs it: a clean environment without a
// display (no DISPLAY, no QT_QPA_PLATFORM), arguments and standard input in UTF-8.

#include <string>
#include <utility>
#include <vector>

namespace dbs::test {

class TempFolder;

struct CliRun {
    int exitCode = -1;
    std::string out; // UTF-8, as printed
    std::string err;
};

struct CliInvocation {
    std::vector<std::string> arguments; // UTF-8
    std::string input;                  // standard input
    std::string inputFile;              // standard input from this file instead, when given
    std::vector<std::pair<std::string, std::string>> environment; // besides PATH
    std::string program = DBSETTINGS_CLI;
};

// Runs the program and waits for its end (a failure of the test after a minute).
CliRun RunCli(const CliInvocation& invocation);
// The program as built with these arguments and this standard input.
CliRun RunCli(std::vector<std::string> arguments, std::string input = {});

// A program folder as the command line's tests start from: the application INI file app, the
// database INI file with the one section "Databáze" (sizes "$20000" and "1000"), and the
// password file of password with the key 1234.
void WriteCliSuite(const TempFolder& folder, const std::string& app, const std::string& password);

// The program as built, and its stand-in that looks the local server up under the root named
// by DBS_TEST_SERVICE_ROOT, so that no test reads or starts the machine's own server.
inline const std::string kCliProgram = DBSETTINGS_CLI;
inline const std::string kIsolatedCliProgram = DBSETTINGS_CLI_ISOLATED;

} // namespace dbs::test

#pragma once
// The command line of dbsettings-cli, taken apart and checked before any file is touched.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dbs {

enum class CliCommand { Help, Version, Show, Set, Test };

// One KEY=VALUE of set: the key as the INI file spells it, the value in Windows-1250.
struct SettingEdit {
    std::string Key;
    std::string Value;
};

struct CliArguments {
    CliCommand Command = CliCommand::Help;
    // --folder converted to Windows-1250; nullopt: the folder of the program itself.
    std::optional<std::string> Folder;
    // --computer converted to Windows-1250: the workstation whose section is read and written;
    // nullopt: this computer.
    std::optional<std::string> Computer;
    bool PasswordFromStdin = false;
    bool Check = false; // set --check: nothing is written, the changes are listed
    bool Json = false;  // show and set: JSON on standard output
    std::vector<SettingEdit> Edits;
};

// A wrong command line: the Czech message (Windows-1250) for standard error.
struct UsageError {
    std::string Text;
};

// arguments: the program's arguments without its name, in UTF-8. An option may stand before or
// after the command and be written with one dash or two; "--" ends the options.
[[nodiscard]] std::variant<CliArguments, UsageError>
ParseArguments(const std::vector<std::string>& arguments);

} // namespace dbs

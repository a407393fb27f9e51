#include "platform/ServiceImagePath.h"

#include "platform/Paths.h"

#include "platform/Text.h"
#include "platform/Trim.h"
#include "platform/posix/FileTarget.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dbs {

namespace {

std::string& RootSetting() {
    static std::string root;
    return root;
}

// The root as a prefix of absolute paths: no trailing slash, so "/" is the empty text.
std::string RootPrefix() {
    std::string root = RootSetting();
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root;
}

constexpr const char* kUnitNames[] = {"mysql.service", "mysqld.service", "mariadb.service"};
constexpr const char* kUnitFolders[] = {"/etc/systemd/system", "/run/systemd/system",
                                        "/lib/systemd/system", "/usr/lib/systemd/system"};

// What systemd takes for white space in a unit file.
constexpr std::string_view kUnitBlanks = " \t\r\n";

bool IsBlank(char c) {
    return kUnitBlanks.find(c) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    return Trimmed(text, kUnitBlanks);
}

// The unit file a unit's name leads to; the name itself when its links cannot be followed.
std::string FollowLinks(const std::string& path, const std::string& root) {
    std::string target;
    return ResolveTarget(path, target, root) == 0 ? target : path;
}

struct Unit {
    std::string name; // as the service manager knows it
    std::string file; // links followed
};

std::optional<Unit> FindUnit(const std::string& root) {
    for (const char* name : kUnitNames) {
        for (const char* folder : kUnitFolders) {
            const std::string path = root + folder + "/" + name;
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0)
                return Unit{name, FollowLinks(path, root)};
        }
    }
    return std::nullopt;
}

// The first command of the [Service] section's ExecStart=, continuation lines joined; an empty
// assignment only resets the list and is passed over.
std::string FirstExecStart(std::istream& in) {
    std::string section;
    std::string line;
    while (std::getline(in, line)) {
        std::string next;
        while (!Trim(line).empty() && Trim(line).back() == '\\' && std::getline(in, next)) {
            line.erase(line.rfind('\\'));
            line += ' ' + next;
        }
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#' || text.front() == ';')
            continue;
        if (text.front() == '[') {
            section = std::string(text.substr(1, text.find(']') - 1));
            continue;
        }
        const std::size_t eq = text.find('=');
        if (section != "Service" || eq == std::string_view::npos ||
            Trim(text.substr(0, eq)) != "ExecStart")
            continue;
        std::string_view command = Trim(text.substr(eq + 1));
        // systemd's prefixes: @ - : + ! (and !!) change how the command runs, not what runs.
        while (!command.empty() &&
               std::string_view("@-:+!").find(command.front()) != std::string_view::npos)
            command.remove_prefix(1);
        if (!command.empty())
            return std::string(command);
    }
    return {};
}

struct Word {
    std::string text; // quotes removed
    std::size_t end;  // offset just after the word in the command
};

// Blanks separate words; double or single quotes group blanks into one.
std::vector<Word> SplitWords(const std::string& command) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && IsBlank(command[i]))
            ++i;
        if (i == command.size())
            break;
        Word word;
        char quote = 0;
        for (; i < command.size() && (quote != 0 || !IsBlank(command[i])); ++i) {
            const char c = command[i];
            if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            else if (c == quote)
                quote = 0;
            else
                word.text.push_back(c);
        }
        word.end = i;
        words.push_back(word);
    }
    return words;
}

bool IsServerProgram(std::string_view word) {
    if (word.empty() || word.front() != '/')
        return false;
    const std::string name = FileNamePart(std::string(word), PathStyle::Posix);
    return name.starts_with("mysqld") || name.starts_with("mariadbd");
}

struct Program {
    std::string path;
    std::string arguments;
};

Program ProgramAt(std::string_view path, std::string_view text, std::size_t end) {
    return {std::string(path), std::string(Trim(text.substr(end)))};
}

// The server program is the first word that names one by an absolute path, also inside a
// shell's command text (sh -c "... exec /usr/sbin/mariadbd ..."); else the command's first
// word. Its arguments are what follows it.
Program FindProgram(const std::string& command) {
    const std::vector<Word> words = SplitWords(command);
    if (words.empty())
        return {};
    for (const Word& word : words) {
        if (IsServerProgram(word.text))
            return ProgramAt(word.text, command, word.end);
        constexpr std::string_view kShellBreaks = " \t;&|()";
        const std::string_view text = word.text;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find_first_of(kShellBreaks, start), text.size());
            if (IsServerProgram(text.substr(start, end - start)))
                return ProgramAt(text.substr(start, end - start), text, end);
            start = end + 1;
        }
    }
    return ProgramAt(words.front().text, command, words.front().end);
}

} // namespace

void SetServiceRoot(const std::string& root) {
    RootSetting() = root;
}

bool ServiceRootIsMachines() {
    return RootPrefix().empty();
}

std::string ServiceUnitName() {
    const auto unit = FindUnit(ToUtf8(RootPrefix()));
    return unit ? unit->name : std::string();
}

std::string ServiceImagePath() {
    const std::string root = ToUtf8(RootPrefix());
    const auto unit = FindUnit(root);
    if (!unit)
        return {};
    std::ifstream in(unit->file);
    const std::string command = FirstExecStart(in);
    if (command.empty())
        return {};
    Program program = FindProgram(command);
    if (!program.path.empty() && program.path.front() == '/')
        program.path = root + program.path;
    std::string image = "\"" + program.path + "\"";
    if (!program.arguments.empty())
        image += " " + program.arguments;
    return FromUtf8(image).value_or(std::string());
}

std::string ServiceSystemDirectory() {
    return RootPrefix() + "/etc/mysql";
}

} // namespace dbs

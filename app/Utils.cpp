#include "app/Utils.h"

#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"

#include <algorithm>

namespace dbs {

std::string FileBaseName(const std::string& path, PathStyle style) {
    std::string name = FileNamePart(path, style);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    // The extension is searched from the left, not anchored at the end: a.b.b gives a.
    const std::string extension = name.substr(dot);
    return name.substr(0, name.find(extension));
}

std::string FileDirectory(const std::string& path, PathStyle style) {
    const std::size_t last = LastPathDelimiter(path, style);
    if (last == std::string::npos)
        return {};
    // i counts from 1, as the routine was written.
    std::size_t i = last + 1;
    const char separator = DirectorySeparator(style);
    // The separator before the name goes; one right behind a drive colon or another
    // separator stays (so that a root stays a root until the final trim).
    if (i > 1 && path[i - 1] == separator && !IsPathDelimiter(path[i - 2], style) &&
        path[i - 2] != separator)
        --i;
    std::string d = path.substr(0, i);
    if (!d.empty() && d.back() == separator)
        d.pop_back();
    return d;
}

std::string ProgramDir() {
    const auto exe = ExecutablePath();
    return exe ? FileDirectory(*exe) : std::string();
}

std::string ComputerName() {
    return ComputerNameFitting(16).value_or(std::string());
}

std::string IntToText(std::int64_t value) {
    return std::to_string(value);
}

std::string RemoveSpaces(const std::string& text) {
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

std::string UpperText(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), UpperCp1250);
    return out;
}

bool SameTextIgnoringSpaces(const std::string& a, const std::string& b) {
    return UpperText(RemoveSpaces(a)) == UpperText(RemoveSpaces(b));
}

bool LaunchDetached(const std::string& command, PathStyle style) {
    if (SameTextIgnoringSpaces(command, std::string()))
        return false;
    // Quotes get no special treatment here: the program part ends at the first blank.
    const std::string program = command.substr(0, command.find(' '));
    return StartDetached(command, FileDirectory(program, style));
}

} // namespace dbs

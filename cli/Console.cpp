#include "cli/Console.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/ErrorText.h"
#include "platform/Terminal.h"
#include "platform/Text.h"
#include "settings/PasswordFile.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

namespace dbs {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void PrintLine(std::ostream& out, const std::string& text) {
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    out << ToUtf8(lines) << '\n';
}

std::optional<std::string> ReadFirstLine(bool& convertible) {
    const std::optional<std::string> line = ReadStandardInputLine();
    if (!line)
        return std::nullopt;
    const std::optional<std::string> text = FromUtf8(*line);
    convertible = text.has_value();
    return text.value_or(std::string());
}

std::string ErrorText(int error) {
    if (error == kPasswordFileShortRead)
        return "soubor končí dřív, než udává jeho hlavička"_cp;
    return SystemErrorText(error);
}

} // namespace dbs

/*
 * Carries texts between the Windows-1250 used inside the program and the UTF-8 of standard input
 * and output, and words error codes for messages. PrintLine reports no failed write itself.
 * FlushStandardOutput therefore belongs after the last line printed, where it finds an earlier
 * failure too.
 */
#include "cli/Console.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/ErrorText.h"
#include "platform/InputFile.h"
#include "platform/Terminal.h"
#include "platform/Text.h"
#include "settings/PasswordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <ostream>

namespace dbs {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void PrintLine(std::ostream& out, const std::string& text) {
    std::string lines = text;
    // Line breaks are expected as a lone CR: "a\rb" gives two lines, while CR LF would give an
    // empty line between them.
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    out << ToUtf8(lines) << '\n';
}

int FlushStandardOutput() {
    errno = 0;
    std::cout.flush();
    if (std::cout.good() && std::fflush(stdout) == 0)
        return 0;
    // The stream can have failed earlier without leaving an errno; EIO keeps the result from being
    // 0, which means success.
    return errno != 0 ? errno : EIO;
}

std::optional<std::string> ReadFirstLine(bool& convertible, int& error) {
    const std::optional<std::string> line = ReadStandardInputLine(error);
    if (!line)
        return std::nullopt;
    const std::optional<std::string> text = FromUtf8(*line);
    // Set only when a line was read. An unconvertible line comes back as an empty string, so
    // callers must test convertible before using it.
    convertible = text.has_value();
    return text.value_or(std::string());
}

std::string ErrorText(int error, FileUse use) {
    if (error == kPasswordFileShortRead)
        return "soubor končí dřív, než udává jeho hlavička"_cp;
    // A save says this with the window's own sentences; a read says it here, as a read.
    if (error == kFileInUse && use == FileUse::Read)
        return "soubor je otevřen v jiném programu, který jej nepustil ke čtení. Zavřete jej v "
               "tom programu a zkuste to prosím znovu ("_cp +
               SystemErrorText(error) + ")";
    if (error == kNotRegularFile)
        return "na jeho místě není obyčejný soubor, ale roura nebo zařízení"_cp;
    return SystemErrorText(error);
}

} // namespace dbs

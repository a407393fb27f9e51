#include "platform/ConsoleProgram.h"

#include "platform/windows/WideText.h"

#include <clocale>
#include <cstdlib>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace dbs {

namespace {

UINT savedOutputPage = 0;
UINT savedInputPage = 0;

// The console belongs to the user's shell too: its code pages go back when the program ends.
void RestoreConsolePages() {
    if (savedOutputPage != 0)
        (void)::SetConsoleOutputCP(savedOutputPage);
    if (savedInputPage != 0)
        (void)::SetConsoleCP(savedInputPage);
}

} // namespace

// The arguments come from the UTF-16 command line: argv holds them in the system's ANSI code
// page, which loses every character it lacks.
std::vector<std::string> StartConsoleProgram(int, char*[]) {
    std::setlocale(LC_ALL, "");
    savedOutputPage = ::GetConsoleOutputCP();
    savedInputPage = ::GetConsoleCP();
    std::atexit(RestoreConsolePages);
    (void)::SetConsoleOutputCP(CP_UTF8);
    (void)::SetConsoleCP(CP_UTF8);
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(WideToUtf8(words[i]));
    ::LocalFree(words);
    return arguments;
}

} // namespace dbs

#include "platform/Terminal.h"

#include "platform/windows/SystemError.h"
#include "platform/windows/WideText.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <windows.h>

namespace dbs {

namespace {

// The console's mode before the echo went off, for the handler of Ctrl-C: one prompt at a time.
DWORD gSavedMode = 0;

// Ctrl-C, Ctrl-Break or a closed console at the prompt: the echo comes back, then the program
// ends as it would have (FALSE: the next handler, the default one, ends it).
BOOL WINAPI RestoreEcho(DWORD) {
    (void)::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), gSavedMode);
    return FALSE;
}

// nullopt for a standard input that gave no whole line: error gets the reason when it failed.
std::optional<std::string> InputFailure(int& error) {
    // std::cin reads through the C library's stdin, which keeps the error.
    if (std::ferror(stdin) != 0)
        error = errno != 0 ? errno : EIO;
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadStandardInputLine(int& error) {
    error = 0;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    std::string line;
    if (::GetConsoleMode(input, &mode) == 0) {
        // A file or a pipe: its bytes as they come.
        if ((!std::getline(std::cin, line) && line.empty()) || std::ferror(stdin) != 0)
            return InputFailure(error);
    } else {
        std::wstring typed;
        wchar_t unit = 0;
        DWORD count = 0;
        bool ended = false;
        BOOL read = FALSE;
        while ((read = ::ReadConsoleW(input, &unit, 1, &count, nullptr)) != 0 && count == 1) {
            if (unit == L'\n') {
                ended = true;
                break;
            }
            typed.push_back(unit);
        }
        if (read == 0) {
            error = LastSystemError();
            return std::nullopt;
        }
        if (!ended && typed.empty())
            return std::nullopt;
        line = WideToUtf8(typed);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

StandardInputEchoOff::StandardInputEchoOff() {
    DWORD mode = 0;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    // GetConsoleMode succeeds only on a console: a file or a pipe is left alone.
    isTerminal_ = ::GetConsoleMode(input, &mode) != 0;
    if (!isTerminal_)
        return;
    savedLocalFlags_ = mode;
    gSavedMode = mode;
    (void)::SetConsoleCtrlHandler(RestoreEcho, TRUE);
    restore_ = ::SetConsoleMode(input, mode & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
}

StandardInputEchoOff::~StandardInputEchoOff() {
    if (restore_)
        (void)::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), DWORD(savedLocalFlags_));
    if (isTerminal_)
        (void)::SetConsoleCtrlHandler(RestoreEcho, FALSE);
}

} // namespace dbs

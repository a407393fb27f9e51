#include "platform/Terminal.h"

#include <windows.h>

namespace dbs {

StandardInputEchoOff::StandardInputEchoOff() {
    DWORD mode = 0;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    // GetConsoleMode succeeds only on a console: a file or a pipe is left alone.
    isTerminal_ = ::GetConsoleMode(input, &mode) != 0;
    if (!isTerminal_)
        return;
    savedLocalFlags_ = mode;
    restore_ = ::SetConsoleMode(input, mode & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
}

StandardInputEchoOff::~StandardInputEchoOff() {
    if (restore_)
        (void)::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), DWORD(savedLocalFlags_));
}

} // namespace dbs

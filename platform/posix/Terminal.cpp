#include "platform/Terminal.h"

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace dbs {

std::optional<std::string> ReadStandardInputLine() {
    std::string line;
    if (!std::getline(std::cin, line) && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

StandardInputEchoOff::StandardInputEchoOff() : isTerminal_(::isatty(STDIN_FILENO) == 1) {
    termios settings{};
    if (!isTerminal_ || ::tcgetattr(STDIN_FILENO, &settings) != 0)
        return;
    savedLocalFlags_ = settings.c_lflag;
    settings.c_lflag &= ~tcflag_t(ECHO);
    restore_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &settings) == 0;
}

StandardInputEchoOff::~StandardInputEchoOff() {
    termios settings{};
    if (!restore_ || ::tcgetattr(STDIN_FILENO, &settings) != 0)
        return;
    settings.c_lflag = tcflag_t(savedLocalFlags_);
    (void)::tcsetattr(STDIN_FILENO, TCSAFLUSH, &settings);
}

} // namespace dbs

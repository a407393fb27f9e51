#include "platform/Terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace dbs {

namespace {

// The signals that end a program at a prompt: Ctrl-C, Ctrl-\, a closed terminal, kill.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
constexpr std::size_t kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// What the terminal had before the echo went off, for the signal handler: one prompt at a
// time.
termios gSavedTerminal{};
struct sigaction gEarlierActions[kEndingSignalCount] {};

// Gives the terminal its echo back, then lets the signal do what it did before (end the
// program, as a rule). Only async-signal-safe calls.
void RestoreAndEnd(int signal) {
    (void)::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
    for (std::size_t i = 0; i < kEndingSignalCount; ++i)
        if (kEndingSignals[i] == signal)
            (void)::sigaction(signal, &gEarlierActions[i], nullptr);
    (void)::raise(signal);
}

void RestoreSignals() {
    for (std::size_t i = 0; i < kEndingSignalCount; ++i)
        (void)::sigaction(kEndingSignals[i], &gEarlierActions[i], nullptr);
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
    std::string line;
    if ((!std::getline(std::cin, line) && line.empty()) || std::ferror(stdin) != 0)
        return InputFailure(error);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

StandardInputEchoOff::StandardInputEchoOff() : isTerminal_(::isatty(STDIN_FILENO) == 1) {
    termios settings{};
    if (!isTerminal_ || ::tcgetattr(STDIN_FILENO, &settings) != 0)
        return;
    savedLocalFlags_ = settings.c_lflag;
    gSavedTerminal = settings;
    // A program ended at the prompt would leave the terminal without echo. A signal that was
    // ignored stays ignored.
    struct sigaction restore {};
    restore.sa_handler = RestoreAndEnd;
    restore.sa_flags = SA_RESTART;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
        (void)::sigaction(kEndingSignals[i], &restore, &gEarlierActions[i]);
        if (gEarlierActions[i].sa_handler == SIG_IGN)
            (void)::sigaction(kEndingSignals[i], &gEarlierActions[i], nullptr);
    }
    settings.c_lflag &= ~tcflag_t(ECHO);
    restore_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &settings) == 0;
    if (!restore_)
        RestoreSignals();
}

StandardInputEchoOff::~StandardInputEchoOff() {
    if (!restore_)
        return;
    termios settings{};
    if (::tcgetattr(STDIN_FILENO, &settings) == 0) {
        settings.c_lflag = tcflag_t(savedLocalFlags_);
        (void)::tcsetattr(STDIN_FILENO, TCSAFLUSH, &settings);
    }
    RestoreSignals();
}

} // namespace dbs

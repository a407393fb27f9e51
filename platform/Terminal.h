#pragma once
// Secrets typed at a terminal: not echoed while they are read.

namespace dbs {

// While it lives, a terminal on standard input does not echo what is typed; anything else on
// standard input (a file, a pipe) is left alone.
class StandardInputEchoOff {
public:
    StandardInputEchoOff();
    ~StandardInputEchoOff();
    StandardInputEchoOff(const StandardInputEchoOff&) = delete;
    StandardInputEchoOff& operator=(const StandardInputEchoOff&) = delete;

    // Whether standard input is a terminal, so that a prompt makes sense.
    [[nodiscard]] bool IsTerminal() const { return isTerminal_; }

private:
    bool isTerminal_ = false;
    bool restore_ = false;
    unsigned int savedLocalFlags_ = 0;
};

} // namespace dbs

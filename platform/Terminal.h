#pragma once
// Secrets typed at a terminal: not echoed while they are read.

#include <optional>
#include <string>

namespace dbs {

// The first line of standard input in UTF-8, without its line end (LF or CR LF); nullopt when
// standard input holds no line at all, or could not be read: error then gets the system's
// error code (0 for an input that simply ended). A Windows console is read in UTF-16: its
// byte input loses the characters beyond ASCII on some Windows versions.
[[nodiscard]] std::optional<std::string> ReadStandardInputLine(int& error);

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

#pragma once

#include <optional>
#include <string>

namespace dbs {

// Full path of the running program; nullopt when it cannot be read or holds a character
// that Windows-1250 cannot hold.
[[nodiscard]] std::optional<std::string> ExecutablePath();

// The computer name as a Windows computer name: the host name up to its first full stop.
// nullopt when it cannot be read or does not fit a buffer of bufferSize bytes with its
// terminating zero.
[[nodiscard]] std::optional<std::string> ComputerNameFitting(std::size_t bufferSize);

} // namespace dbs

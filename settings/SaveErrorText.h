#pragma once
// What the window and the command line say alike of a save's errors whose system text would
// not say what happened or what to do.

#include <optional>
#include <string>

namespace dbs {

// The sentences for error of a save of the file at path (a Windows-1250 path), lines parted by
// '\r'; nullopt for an error that the system's text says well enough.
[[nodiscard]] std::optional<std::string> SaveErrorSentences(int error, const std::string& path);

// Whether error is a system's, with a text and a number of its own; not the codes that only
// this program gives.
[[nodiscard]] bool HasSystemText(int error);

} // namespace dbs

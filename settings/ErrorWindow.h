#pragma once
// Error windows of the settings program's core. The core links no widgets, so it shows an
// error through a function that the program installs: the settings program one that opens the
// message window (kind 1, {OK}), tests one that records the texts.

#include <functional>
#include <string>

namespace dbs {

using ErrorWindowFunction = std::function<void(const std::string& text)>;

// Installs show and gives back the function installed before.
ErrorWindowFunction SetErrorWindow(ErrorWindowFunction show);

// Shows text in an error window through the installed function; nothing when none is.
void ShowErrorText(const std::string& text);

} // namespace dbs

#pragma once
// The Win32 windows' texts: the suite's Windows-1250 bytes go to the W functions as UTF-16.

#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

namespace dbs {

std::wstring ToWindowText(std::string_view cp1250);
// A control's text; the edits let in only what Windows-1250 holds, so this does not fail
// for them. nullopt for a character outside it.
std::optional<std::string> WindowTextOf(HWND window);
void SetWindowTextTo(HWND window, std::string_view cp1250);

} // namespace dbs

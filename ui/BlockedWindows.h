#pragma once
// Blocking the program's windows while an operation runs: its top-level windows are disabled
// and, afterwards, exactly those are enabled again, each with the focus where it was. Each
// front end does it with its toolkit (ui/qt/progress/DisabledWindows.cpp,
// ui/win32/progress/DisabledWindows.cpp).

#include <functional>

namespace dbs {

// Runs work with every other window of the program blocked: they keep repainting and take no
// input, so that no second operation starts meanwhile.
void RunWithOtherWindowsBlocked(const std::function<void()>& work);

} // namespace dbs

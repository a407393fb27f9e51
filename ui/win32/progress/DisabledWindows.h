#pragma once
// Blocking input to the program's windows while an operation runs: the thread's top-level
// windows are disabled and, afterwards, exactly those are enabled again, the focus back where it
// was. A disabled window takes no click, and the settings window also refuses a close request
// while it is disabled (ModalDialog).

#include <vector>

#include <windows.h>

namespace dbs {

struct DisabledWindow {
    HWND window = nullptr;
    HWND focus = nullptr; // the focused control within it before, if any
};

// Disables every visible and enabled top-level window of this thread but own (may be null) and
// gives back exactly the windows so disabled.
[[nodiscard]] std::vector<DisabledWindow> DisableOtherWindows(HWND own);
// Enables again each window of disabled that still exists, gives the focus back to the control
// that had it, and empties the list.
void EnableWindowsAgain(std::vector<DisabledWindow>& disabled);

} // namespace dbs

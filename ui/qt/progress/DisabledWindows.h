#pragma once
// Blocking input to the program's windows while an operation runs: its top-level windows are
// disabled and, afterwards, exactly those are enabled again, each with the focus where it was.
// A disabled window also refuses the window system's close request (its close box), which Qt
// would otherwise carry out.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace dbs {

struct DisabledWindow {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;        // the window's focused widget before; disabling takes the focus
    QPointer<QObject> closeBlocker; // a child of window, removed when it is enabled again
};

// Disables every visible and enabled top-level window but own (may be null) and gives back
// exactly the windows so disabled.
[[nodiscard]] std::vector<DisabledWindow> DisableOtherWindows(const QWidget* own);
// Enables again each window of disabled that still exists, gives its focus back, and empties
// the list.
void EnableWindowsAgain(std::vector<DisabledWindow>& disabled);

} // namespace dbs

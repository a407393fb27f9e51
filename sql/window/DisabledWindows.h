#pragma once
// Blocking input to the program's windows while an operation runs: its top-level windows are
// disabled and, afterwards, exactly those are enabled again.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace dbs {

// Disables every visible and enabled top-level window but own (may be null) and gives back
// exactly the windows so disabled.
[[nodiscard]] std::vector<QPointer<QWidget>> DisableOtherWindows(const QWidget* own);
// Enables again each window of disabled that still exists, and empties the list.
void EnableWindowsAgain(std::vector<QPointer<QWidget>>& disabled);

} // namespace dbs

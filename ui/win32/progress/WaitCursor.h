#pragma once
// The screen cursor of the database access layer on Windows: while it is not the default, every
// window of the program shows it, whatever the pointer rests on.

#include "sql/Progress.h"

#include <windows.h>

namespace dbs {

// Shows the cursor identifier at once and from now on: the system's "working in the
// background" cursor (an arrow with an hourglass) for the SQL-wait cursor, its hourglass for
// crHourGlass; crDefault lets every window show its own cursor again.
void ShowScreenCursor(TCursor cursor);

// In a window's WM_SETCURSOR: true when the layer's cursor was set, which the window then
// answers with TRUE.
bool SetLayerCursor();

} // namespace dbs

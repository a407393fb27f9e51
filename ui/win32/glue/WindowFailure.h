#pragma once
// A window or control that the system would not make leaves a broken window: the program says so
// in Czech with the system's error, instead of showing half a window or failing later.

#include <windows.h>

namespace dbs {

// Shows the failure in the system's own message box, which needs none of what failed.
void ReportWindowFailure(DWORD error);

} // namespace dbs

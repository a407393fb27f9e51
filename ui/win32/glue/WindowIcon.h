#pragma once

#include "ui/win32/glue/ScreenDensity.h"

#include <windows.h>

namespace dbs {

// The program's icon: resource 1 of type ICON in the program (ui/win32/dbsettings.rc), its first
// icon group, which Explorer shows too.
inline constexpr int kProgramIconResource = 1;

// Gives a top-level window the program's icon, the small one (caption, task bar) and the large
// one (Alt+Tab), each at the system's size for the density. In a program without the resource
// the window stays as it was.
void SetWindowIcon(HWND window, Dpi dpi);

} // namespace dbs

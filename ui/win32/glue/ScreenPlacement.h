#pragma once
// Where the windows stand on their monitor's screen.

#include "ui/Geometry.h"
#include "ui/win32/glue/ScreenDensity.h"

#include <windows.h>

namespace dbs {

// Sets the window's outer size so that its client area has the given size (96 pixels per
// inch), and centres it on its monitor's screen as every window of the suite stands.
void SizeAndCentre(HWND window, Size client, Dpi dpi);

// The size of the screen that the window is on, in its own pixels.
Size ScreenSize(HWND window);

// The free part of that screen (without the task bar), in its own pixels.
Rect WorkArea(HWND window);

} // namespace dbs

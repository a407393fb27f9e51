#pragma once
// The windows are designed at 96 pixels per inch; on a screen with another density every
// position and size is scaled, and the font with it.

#include "ui/Geometry.h"

#include <windows.h>

namespace dbs {

struct Dpi {
    UINT value = 96;
    int Scale(int pixels) const { return MulDiv(pixels, int(value), 96); }
    // Back to 96 pixels per inch, rounding up so that nothing measured gets cut.
    int Unscale(int pixels) const { return (pixels * 96 + int(value) - 1) / int(value); }
    Rect Scale(Rect r) const {
        return {Scale(r.left), Scale(r.top), Scale(r.width), Scale(r.height)};
    }
    Size Scale(Size s) const { return {Scale(s.width), Scale(s.height)}; }
    Size Unscale(Size s) const { return {Unscale(s.width), Unscale(s.height)}; }
};

// The density of the window's monitor (96 before a window exists or on an old system).
Dpi DpiOf(HWND window);

// The suite's font, "MS Sans Serif" 8 pt, at the density; bold for a group's caption. The
// caller deletes it.
HFONT CreateDialogFont(Dpi dpi, bool bold);

// Sets the window's outer size so that its client area has the given size (96 pixels per
// inch), and centres it on its monitor's screen as every window of the suite stands.
void SizeAndCentre(HWND window, Size client, Dpi dpi);

// The size of the screen that the window is on, in its own pixels.
Size ScreenSize(HWND window);
// The free part of that screen (without the task bar), in its own pixels.
Rect WorkArea(HWND window);

Rect ToRect(const RECT& r);

} // namespace dbs

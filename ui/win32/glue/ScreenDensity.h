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
    Point Scale(Point p) const { return {Scale(p.x), Scale(p.y)}; }
    Size Unscale(Size s) const { return {Unscale(s.width), Unscale(s.height)}; }
};

// The density of the window's monitor (96 before a window exists); before Windows 10 1607,
// the system's density.
Dpi DpiOf(HWND window);
// AdjustWindowRectEx and GetSystemMetrics for a density; before Windows 10 1607 the frame is
// the system's and a metric is the system's scaled to the density.
void AdjustFrameForDpi(RECT* rect, DWORD style, DWORD exStyle, Dpi dpi);
int SystemMetricForDpi(int index, Dpi dpi);

} // namespace dbs

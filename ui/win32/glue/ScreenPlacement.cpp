/*
 * Finds the monitor of a window and places the window on it. The three public functions share
 * MonitorOf, and sizes at 96 pixels per inch are scaled only in SizeAndCentre.
 */
#include "ui/win32/glue/ScreenPlacement.h"

#include "ui/WindowPlacement.h"
#include "ui/win32/glue/GeometryConversion.h"

namespace dbs {

namespace {

MONITORINFO MonitorOf(HWND window) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is set. A null window gets the primary monitor.
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return info;
}

} // namespace

Size ScreenSize(HWND window) {
    return ToRect(MonitorOf(window).rcMonitor).size();
}

Rect WorkArea(HWND window) {
    return ToRect(MonitorOf(window).rcWork);
}

void SizeAndCentre(HWND window, Size client, Dpi dpi) {
    const Size scaled = dpi.Scale(client);
    RECT outer{0, 0, scaled.width, scaled.height};
    // The frame is computed from the window's present styles, so they must be final before this
    // call; a later change of style would alter the client area.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    AdjustFrameForDpi(&outer, style, exStyle, dpi);
    const Size size{int(outer.right - outer.left), int(outer.bottom - outer.top)};
    const MONITORINFO monitor = MonitorOf(window);
    const Point at = CentredPosition(ToRect(monitor.rcMonitor), ToRect(monitor.rcWork), size);
    SetWindowPos(window, nullptr, at.x, at.y, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace dbs

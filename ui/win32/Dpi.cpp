/*
 * Finds a window's density, screen and work area, and uses them to make the dialog font and to
 * size and centre windows. Sizes come in at 96 pixels per inch and are scaled here; what Windows
 * reports is already in the screen's own pixels and must not be scaled again.
 */
#include "ui/win32/Dpi.h"

#include "ui/WindowPlacement.h"

namespace dbs {

Dpi DpiOf(HWND window) {
    // GetDpiForWindow gives 0 for an invalid handle, which also falls back to 96.
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
    return {dpi != 0 ? dpi : 96};
}

// At 144 pixels per inch 11 becomes 16.5, which MulDiv rounds to 17, so the height is -17.
HFONT CreateDialogFont(Dpi dpi, bool bold) {
    // Height -11: 8 points at 96 pixels per inch, the character height without the leading.
    return CreateFontW(-dpi.Scale(11), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

Size ScreenSize(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return ToRect(info.rcMonitor).size();
}

Rect WorkArea(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return ToRect(info.rcWork);
}

// The frame is computed from the window's present styles, so they must be set before this call.
void SizeAndCentre(HWND window, Size client, Dpi dpi) {
    const Size scaled = dpi.Scale(client);
    RECT outer{0, 0, scaled.width, scaled.height};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, dpi.value);
    // The adjusted left and top are usually negative, so the size is the difference of the edges.
    const Size size{int(outer.right - outer.left), int(outer.bottom - outer.top)};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    const Point at = CentredPosition(ToRect(info.rcMonitor), ToRect(info.rcWork), size);
    SetWindowPos(window, nullptr, at.x, at.y, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect ToRect(const RECT& r) {
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

} // namespace dbs

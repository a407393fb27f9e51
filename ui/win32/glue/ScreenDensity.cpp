/*
 * Answers questions about screen density on both newer and older Windows. Each public function
 * looks up the per-density call of user32 once, keeps the pointer in a static, and falls back to
 * the system-wide call when the lookup gave null.
 */
#include "ui/win32/glue/ScreenDensity.h"

namespace dbs {

namespace {

// Windows 10 1607 answers for each window and density; older systems, where these are looked
// up in vain, have one density for the whole screen, the system's.
template <typename Function> Function User32Function(const char* name) {
    // user32 is already loaded in a program with windows, so the handle is taken without adding a
    // reference and is not released.
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    // Never 0, so SystemMetricForDpi can divide by it.
    return dpi > 0 ? UINT(dpi) : 96;
}

} // namespace

Dpi DpiOf(HWND window) {
    static const auto forWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (window == nullptr)
        return {};
    const UINT dpi = forWindow != nullptr ? forWindow(window) : SystemDpi();
    // GetDpiForWindow gives 0 for an invalid handle; 96 takes its place because Dpi::Unscale
    // divides by the value.
    return {dpi != 0 ? dpi : 96};
}

void AdjustFrameForDpi(RECT* rect, DWORD style, DWORD exStyle, Dpi dpi) {
    static const auto forDpi =
        User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    // FALSE stands for a window without a menu bar. When the call fails the rectangle stays as
    // passed in, without a frame.
    if (forDpi != nullptr)
        (void)forDpi(rect, style, FALSE, exStyle, dpi.value);
    else
        (void)AdjustWindowRectEx(rect, style, FALSE, exStyle);
}

int SystemMetricForDpi(int index, Dpi dpi) {
    static const auto forDpi =
        User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (forDpi != nullptr)
        return forDpi(index, dpi.value);
    // With the system at 96, a metric of 16 becomes 24 for a density of 144.
    return MulDiv(GetSystemMetrics(index), int(dpi.value), int(SystemDpi()));
}

} // namespace dbs

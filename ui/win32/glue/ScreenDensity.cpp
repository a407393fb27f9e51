#include "ui/win32/glue/ScreenDensity.h"

namespace dbs {

Dpi DpiOf(HWND window) {
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
    return {dpi != 0 ? dpi : 96};
}

} // namespace dbs

#include "ui/win32/glue/WindowIcon.h"

#include "ui/win32/glue/GdiObject.h"

#include <map>
#include <mutex>

namespace dbs {

namespace {

// A window does not destroy the icons it is given, and many windows share them: each size is
// loaded once and kept until the program ends.
HICON ProgramIcon(int size) {
    static std::mutex guard;
    static std::map<int, IconHandle> icons;
    const std::lock_guard lock(guard);
    IconHandle& icon = icons[size];
    if (icon == nullptr) {
        // The picture of the group nearest that size, scaled where the group lacks it.
        icon.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                 MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON,
                                                 size, size, LR_DEFAULTCOLOR)));
    }
    return icon.get();
}

} // namespace

void SetWindowIcon(HWND window, Dpi dpi) {
    const auto set = [window](WPARAM which, int size) {
        if (HICON icon = ProgramIcon(size))
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    };
    set(ICON_SMALL, SystemMetricForDpi(SM_CXSMICON, dpi));
    set(ICON_BIG, SystemMetricForDpi(SM_CXICON, dpi));
}

} // namespace dbs

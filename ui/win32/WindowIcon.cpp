#include "ui/win32/WindowIcon.h"

#include "ui/win32/Dpi.h"

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

namespace dbs {

namespace {

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A window does not destroy the icons it is given, and many windows share them: each size is
// loaded once and kept until the program ends.
HICON ProgramIcon(int size) {
    static std::mutex guard;
    static std::map<int, UniqueIcon> icons;
    const std::lock_guard lock(guard);
    UniqueIcon& icon = icons[size];
    if (icon == nullptr) {
        // The picture of the group nearest that size, scaled where the group lacks it.
        icon.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                 MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON,
                                                 size, size, LR_DEFAULTCOLOR)));
    }
    return icon.get();
}

} // namespace

void SetWindowIcon(HWND window) {
    const UINT dpi = DpiOf(window).value;
    const auto set = [window](WPARAM which, int size) {
        if (HICON icon = ProgramIcon(size))
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    };
    set(ICON_SMALL, GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    set(ICON_BIG, GetSystemMetricsForDpi(SM_CXICON, dpi));
}

} // namespace dbs

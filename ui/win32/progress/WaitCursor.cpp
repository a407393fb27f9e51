/*
 * Keeps the cursor last chosen for the whole program in one shared handle, which ShowScreenCursor
 * replaces and SetLayerCursor puts back each time a window asks.
 */
#include "ui/win32/progress/WaitCursor.h"

namespace dbs {

namespace {

// Null means that the windows choose their own cursors.
HCURSOR gShown = nullptr;

} // namespace

void ShowScreenCursor(TCursor cursor) {
    const wchar_t* shape = cursor == crSQLWait     ? IDC_APPSTARTING
                           : cursor == crHourGlass ? IDC_WAIT
                           : cursor == crDefault   ? nullptr
                                                   : IDC_ARROW;
    gShown = shape != nullptr ? LoadCursorW(nullptr, shape) : nullptr;
    SetCursor(gShown != nullptr ? gShown : LoadCursorW(nullptr, IDC_ARROW));
}

bool SetLayerCursor() {
    if (gShown == nullptr)
        return false;
    SetCursor(gShown);
    return true;
}

} // namespace dbs

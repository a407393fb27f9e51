#include "ui/win32/progress/DisabledWindows.h"

#include "ui/BlockedWindows.h"

namespace dbs {

namespace {

struct Search {
    HWND own;
    HWND focus;
    std::vector<DisabledWindow> found;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM searchParameter) {
    auto& search = *reinterpret_cast<Search*>(searchParameter);
    if (window == search.own || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    const HWND focus = search.focus != nullptr && GetAncestor(search.focus, GA_ROOT) == window
                           ? search.focus
                           : nullptr;
    search.found.push_back({window, focus});
    return TRUE;
}

} // namespace

std::vector<DisabledWindow> DisableOtherWindows(HWND own) {
    Search search{own, GetFocus(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&search));
    // Disabled after the search, so that disabling one changes nothing that the search sees.
    for (const DisabledWindow& entry : search.found)
        EnableWindow(entry.window, FALSE);
    return std::move(search.found);
}

void EnableWindowsAgain(std::vector<DisabledWindow>& disabled) {
    HWND focus = nullptr;
    for (const DisabledWindow& entry : disabled) {
        if (!IsWindow(entry.window))
            continue;
        EnableWindow(entry.window, TRUE);
        if (entry.focus != nullptr && IsWindow(entry.focus) && IsWindowEnabled(entry.focus))
            focus = entry.focus;
    }
    // A user who pressed a button with Enter goes on from that button.
    if (focus != nullptr) {
        // The progress window that was active is gone: the window comes to the front again.
        SetForegroundWindow(GetAncestor(focus, GA_ROOT));
        SetFocus(focus);
    }
    disabled.clear();
}

void RunWithOtherWindowsBlocked(const std::function<void()>& work) {
    std::vector<DisabledWindow> disabled = DisableOtherWindows(nullptr);
    work();
    EnableWindowsAgain(disabled);
}

} // namespace dbs

/*
 * Blocks input by disabling the visible, enabled top-level windows, and later enables the windows
 * on that list again and restores the keyboard focus inside them.
 */
#include "sql/window/DisabledWindows.h"

#include <QApplication>

namespace dbs {

std::vector<DisabledWindow> DisableOtherWindows(const QWidget* own) {
    std::vector<DisabledWindow> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != own && window->isVisible() && window->isEnabled()) {
            // The focus widget is read before the window is disabled, because a disabled widget
            // loses the focus.
            disabled.push_back({window, window->focusWidget()});
            window->setEnabled(false);
        }
    }
    return disabled;
}

void EnableWindowsAgain(std::vector<DisabledWindow>& disabled) {
    for (const DisabledWindow& entry : disabled) {
        if (!entry.window)
            continue;
        entry.window->setEnabled(true);
        // A user who pressed a button with Enter goes on from that button.
        if (entry.focus && entry.focus->isEnabled() && entry.focus->window() == entry.window)
            entry.focus->setFocus();
    }
    disabled.clear();
}

} // namespace dbs

#include "sql/window/DisabledWindows.h"

#include <QApplication>

namespace dbs {

std::vector<QPointer<QWidget>> DisableOtherWindows(const QWidget* own) {
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != own && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabled.emplace_back(window);
        }
    }
    return disabled;
}

void EnableWindowsAgain(std::vector<QPointer<QWidget>>& disabled) {
    for (const QPointer<QWidget>& window : disabled) {
        if (window)
            window->setEnabled(true);
    }
    disabled.clear();
}

} // namespace dbs

#include "ui/qt/progress/DisabledWindows.h"

#include "ui/BlockedWindows.h"

#include <QApplication>
#include <QEvent>

namespace dbs {

namespace {

// Qt hands a disabled window the window system's close request like any other; the program's
// own close calls are not spontaneous and still work.
class CloseRequestBlocker final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !event->spontaneous())
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }
};

} // namespace

std::vector<DisabledWindow> DisableOtherWindows(const QWidget* own) {
    std::vector<DisabledWindow> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != own && window->isVisible() && window->isEnabled()) {
            auto* blocker = new CloseRequestBlocker(window);
            window->installEventFilter(blocker);
            disabled.push_back({window, window->focusWidget(), blocker});
            window->setEnabled(false);
        }
    }
    return disabled;
}

void EnableWindowsAgain(std::vector<DisabledWindow>& disabled) {
    for (const DisabledWindow& entry : disabled) {
        if (!entry.window)
            continue;
        delete entry.closeBlocker;
        entry.window->setEnabled(true);
        // A user who pressed a button with Enter goes on from that button.
        if (entry.focus && entry.focus->isEnabled() && entry.focus->window() == entry.window)
            entry.focus->setFocus();
    }
    disabled.clear();
}

void RunWithOtherWindowsBlocked(const std::function<void()>& work) {
    std::vector<DisabledWindow> disabled = DisableOtherWindows(nullptr);
    work();
    EnableWindowsAgain(disabled);
}

} // namespace dbs

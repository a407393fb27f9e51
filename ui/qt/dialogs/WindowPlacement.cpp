#include "ui/qt/dialogs/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace dbs {

QSize OuterSize(QWidget& window) {
    // The frame is known once the window exists (on some window systems only once shown;
    // until then the client size stands for the outer size).
    window.winId();
    return window.size().grownBy(window.windowHandle()->frameMargins());
}

QRect AvailableArea(const QWidget& window) {
    return window.screen()->availableGeometry();
}

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->geometry();
    const QSize outer = OuterSize(window);
    int left = screen.x() + (screen.width() - outer.width()) / 2;
    int top = screen.y() + (screen.height() - outer.height()) / 2;
    // Kept within the area that panels leave free, its top left corner first, so that the
    // title bar and the buttons can be reached.
    const QRect area = AvailableArea(window);
    left = std::max(std::min(left, area.right() + 1 - outer.width()), area.left());
    top = std::max(std::min(top, area.bottom() + 1 - outer.height()), area.top());
    window.move(left, top);
}

} // namespace dbs

#include "dialogs/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace dbs {

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->geometry();
    // The frame is known once the window exists (on some window systems only once shown;
    // until then the client size stands for the outer size).
    window.winId();
    const QSize outer = window.size().grownBy(window.windowHandle()->frameMargins());
    window.move(screen.x() + (screen.width() - outer.width()) / 2,
                screen.y() + (screen.height() - outer.height()) / 2);
}

} // namespace dbs

#include "ui/qt/glue/ScreenPlacement.h"

#include "ui/WindowPlacement.h"
#include "ui/qt/glue/GeometryConversion.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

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
    const QRect area = AvailableArea(window);
    const Point at = CentredPosition({screen.x(), screen.y(), screen.width(), screen.height()},
                                     {area.x(), area.y(), area.width(), area.height()},
                                     FromQSize(OuterSize(window)));
    window.move(at.x, at.y);
}

} // namespace dbs

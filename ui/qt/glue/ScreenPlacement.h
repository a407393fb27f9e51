#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace dbs {

// Places the window, frame included, in the middle of its screen, but never past the screen's
// available area: a window larger than that starts at its top left corner.
void CentreOnScreen(QWidget& window);

// The window's size with its frame.
QSize OuterSize(QWidget& window);
// The part of the window's screen that panels and docks leave free.
QRect AvailableArea(const QWidget& window);

} // namespace dbs

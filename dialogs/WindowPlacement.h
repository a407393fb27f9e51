#pragma once

class QWidget;

namespace dbs {

// Places the window, frame included, in the middle of its screen. No clamping: a window
// taller or wider than the screen starts above or left of it.
void CentreOnScreen(QWidget& window);

} // namespace dbs

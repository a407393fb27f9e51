#pragma once

#include "ui/Geometry.h"

namespace dbs {

// Where a window of the outer size stands on a screen: in its middle (truncating toward zero),
// kept within the area that panels leave free, its top left corner first, so that the title bar
// and the buttons can be reached.
Point CentredPosition(Rect screen, Rect freeArea, Size outer);

} // namespace dbs

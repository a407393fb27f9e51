#pragma once
// The font of the suite's windows.

#include "ui/win32/glue/ScreenDensity.h"

#include <windows.h>

namespace dbs {

// "MS Sans Serif" 8 pt at the density; bold for a group's caption. The caller deletes it.
HFONT CreateDialogFont(Dpi dpi, bool bold);

} // namespace dbs

#pragma once
// The font of the suite's windows.

#include "ui/win32/glue/GdiObject.h"
#include "ui/win32/glue/ScreenDensity.h"

#include <windows.h>

namespace dbs {

// "MS Sans Serif" 8 pt at the density; bold for a group's caption.
GdiObject<HFONT> CreateDialogFont(Dpi dpi, bool bold);

} // namespace dbs

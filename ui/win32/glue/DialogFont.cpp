#include "ui/win32/glue/DialogFont.h"

namespace dbs {

GdiObject<HFONT> CreateDialogFont(Dpi dpi, bool bold) {
    // Height -11: 8 points at 96 pixels per inch, the character height without the leading.
    return GdiObject<HFONT>(CreateFontW(-dpi.Scale(11), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
}

} // namespace dbs

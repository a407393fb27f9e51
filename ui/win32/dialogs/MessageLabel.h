#pragma once
// The label of a message: its text measured as the label draws it, word-wrapped within a width,
// and placed in the window, scrolling inside a box that fits when the window would not fit the
// screen's free area.

#include "ui/Geometry.h"
#include "ui/win32/glue/ScreenDensity.h"

#include <string>
#include <string_view>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

namespace dbs {

struct MeasuredLabel {
    std::wstring shown; // without the "&" marks, lines broken by CR LF
    Size size;          // at 96 pixels per inch
};

// widthLimit at 96 pixels per inch; a longer word widens the label.
MeasuredLabel MeasureLabel(std::string_view text, HFONT font, Dpi dpi, int widthLimit);

// Makes the label at topLeft (96 pixels per inch), or the box that scrolls it when it is larger
// than room; gives the size it takes.
Size PlaceLabel(HWND window, const MeasuredLabel& label, Point topLeft, Size room, HFONT font,
                Dpi dpi, int id);

} // namespace dbs

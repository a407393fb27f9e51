#pragma once
// The buttons' pictures, drawn from the shared shapes with smoothed edges, as the Linux
// windows show them.

#include "ui/PictureShapes.h"
#include "ui/win32/glue/GdiObject.h"

#include <windows.h>

namespace dbs {

// Puts the picture at size x size pixels left of the button's caption, with a greyed variant
// for the disabled button. The button shows it while the list lives: keep the list until the
// button is destroyed. Null for ButtonPicture::None.
[[nodiscard]] ImageList SetButtonPicture(HWND button, ButtonPicture picture, int size);

// The picture as a 32-bit bitmap with alpha (premultiplied).
GdiObject<HBITMAP> CreatePictureBitmap(ButtonPicture picture, int size, bool greyed);

} // namespace dbs

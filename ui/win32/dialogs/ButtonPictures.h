#pragma once
// The buttons' pictures, drawn from the shared shapes with smoothed edges, as the Linux
// windows show them.

#include "ui/PictureShapes.h"

#include <span>

#include <windows.h>

namespace dbs {

// Puts the picture at size x size pixels left of the button's caption, with a greyed variant
// for the disabled button. The button keeps the picture until it is destroyed.
void SetButtonPicture(HWND button, std::span<const Shape> shapes, int size);

// The picture as a 32-bit bitmap with alpha (premultiplied); the caller deletes it.
HBITMAP CreatePictureBitmap(std::span<const Shape> shapes, int size, bool greyed);

} // namespace dbs

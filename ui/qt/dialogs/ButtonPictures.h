#pragma once
// The buttons' pictures, drawn from the shared shapes with smoothed edges.

#include "ui/PictureShapes.h"

#include <QIcon>

namespace dbs {

// The picture at size x size pixels on a transparent background; Qt greys it for a disabled
// button. Null for ButtonPicture::None.
QIcon DrawnPicture(ButtonPicture picture, int size = kButtonPictureSize);

} // namespace dbs

#pragma once

#include "ui/MessageTypes.h"
#include "ui/PictureShapes.h"

#include <QIcon>
#include <functional>
#include <span>

class QPainter;

namespace dbs {

// A picture drawn on a grid of 18 x 18, at size x size pixels, on a transparent background.
QIcon DrawnPicture(int size, const std::function<void(QPainter&)>& draw);
// The shared shapes drawn on that grid.
QIcon DrawnPicture(int size, std::span<const Shape> shapes);

// The picture on the message window's button of one bit of the button set: a green tick
// for yes, a red barred circle for no, two ticks for all and a skipping arrow for ignore,
// drawn here; the style's standard pictures for OK, cancel, abort, retry and help.
QIcon MessageButtonPicture(MessageButtons bit);
// The size at which the button shows it: 18 x 18 for the own pictures of yes and no, the
// style's button picture size for the others.
QSize MessageButtonPictureSize(MessageButtons bit);

} // namespace dbs

#pragma once
// The windows' descriptions in Qt's geometry types.

#include "ui/Geometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace dbs {

constexpr QPoint ToQPoint(Point p) {
    return {p.x, p.y};
}
constexpr QSize ToQSize(Size s) {
    return {s.width, s.height};
}
constexpr QRect ToQRect(Rect r) {
    return {r.left, r.top, r.width, r.height};
}
constexpr Size FromQSize(QSize s) {
    return {s.width(), s.height()};
}

} // namespace dbs

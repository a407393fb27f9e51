#pragma once
// The windows' descriptions in the Win32 API's geometry types.

#include "ui/Geometry.h"

#include <windows.h>

namespace dbs {

constexpr Rect ToRect(const RECT& r) {
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

constexpr RECT ToRECT(Rect r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

} // namespace dbs

/*
 * Centres a window on the screen, then shifts it into the free area.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

namespace dbs {

Point CentredPosition(Rect screen, Rect freeArea, Size outer) {
    int left = screen.left + (screen.width - outer.width) / 2;
    int top = screen.top + (screen.height - outer.height) / 2;
    // The outer max wins, so a window wider than the free area starts at its left edge.
    left = std::max(std::min(left, freeArea.left + freeArea.width - outer.width), freeArea.left);
    top = std::max(std::min(top, freeArea.top + freeArea.height - outer.height), freeArea.top);
    return {left, top};
}

} // namespace dbs

/*
 * Integer arithmetic for the panel's shade and a strict hit test, keeping no state between calls.
 */
#include "ui/ProgressWindowLayout.h"

namespace dbs {

int DarkenedChannel(int channel) {
    const int tenth = channel / 10;
    const int rest = channel % 10;
    // A rest of 5 rounds up only when tenth is odd: 235 loses 24 and gives 211.
    const bool roundsUp = rest > 5 || (rest == 5 && tenth % 2 == 1);
    return channel - (tenth + (roundsUp ? 1 : 0));
}

bool PointerInsideButton(Rect buttonOnScreen, Point pointer) {
    const int right = buttonOnScreen.left + buttonOnScreen.width;
    const int bottom = buttonOnScreen.top + buttonOnScreen.height;
    return buttonOnScreen.left < pointer.x && pointer.x < right && buttonOnScreen.top < pointer.y &&
           pointer.y < bottom;
}

} // namespace dbs

#include "ui/MessageFormLayout.h"

#include <algorithm>

namespace dbs {

namespace {

// What the window adds around the label: its left and right margins, and the margins above
// and below it with the button row.
constexpr Size kLabelMargins{kLabelPos.x + kImageRect.left, kLabelPos.y + kButtonSize.height + 40};

} // namespace

int LabelWidthLimit(int screenWidth) {
    return screenWidth - kImageRect.left - kLabelPos.x - 50;
}

MessageFormLayout LayOutMessageForm(Size labelSize, int shownButtons) {
    const int n = shownButtons;
    const int buttonWidth = kButtonSize.width;
    MessageFormLayout layout;
    int width = labelSize.width + kLabelMargins.width;
    width = std::max(width, kMinimumClientWidth);
    width = std::max(width, n * (buttonWidth + 4) + 4);
    const int height = labelSize.height + kLabelMargins.height;
    layout.client = {width, height};
    layout.buttonTop = height - kButtonSize.height - 10;
    // Even spreading; C++ division truncates toward zero as the rule asks.
    const int gap = (width - n * buttonWidth) / (n + 1);
    for (int k = 1; k <= n; ++k)
        layout.buttonLefts.push_back(k * gap + (k - 1) * buttonWidth);
    return layout;
}

Size LabelRoom(Size room) {
    return {room.width - kLabelMargins.width, room.height - kLabelMargins.height};
}

LabelBox FitLabelBox(Size label, Size room, int scrollBar) {
    if (label.width <= room.width && label.height <= room.height)
        return {label, false};
    const bool tall = label.height > room.height;
    const int width = std::min(label.width + (tall ? scrollBar : 0), room.width);
    const bool wide = label.width + (tall ? scrollBar : 0) > width;
    const int height = std::min(label.height + (wide ? scrollBar : 0), room.height);
    return {{std::max(width, 1), std::max(height, 1)}, true};
}

} // namespace dbs

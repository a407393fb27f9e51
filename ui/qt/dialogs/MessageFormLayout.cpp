/*
 * Works out a message window's client size and button positions from the measured label and the
 * button count.
 */
#include "ui/qt/dialogs/MessageFormLayout.h"

#include <algorithm>

namespace dbs {

int LabelWidthLimit(int screenWidth) {
    return screenWidth - kImageRect.left() - kLabelPos.x() - 50;
}

MessageFormLayout LayOutMessageForm(QSize labelSize, int shownButtons) {
    const int n = shownButtons;
    const int buttonWidth = kButtonSize.width();
    MessageFormLayout layout;
    int width = kLabelPos.x() + labelSize.width() + kImageRect.left();
    width = std::max(width, kMinimumClientWidth);
    // Equals n buttons plus n + 1 gaps of 4, so the spreading below never gets a gap under 4.
    width = std::max(width, n * (buttonWidth + 4) + 4);
    const int height = kLabelPos.y() + labelSize.height() + kButtonSize.height() + 40;
    layout.client = QSize(width, height);
    layout.buttonTop = height - kButtonSize.height() - 10;
    // Even spreading; C++ division truncates toward zero as the rule asks.
    const int gap = (width - n * buttonWidth) / (n + 1);
    // With buttons 75 wide, two in a width of 300 would get a gap of 50 and lefts 50 and 175; no
    // buttons leave the list empty.
    for (int k = 1; k <= n; ++k)
        layout.buttonLefts.push_back(k * gap + (k - 1) * buttonWidth);
    return layout;
}

} // namespace dbs

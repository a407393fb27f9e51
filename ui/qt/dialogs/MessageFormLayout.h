#pragma once
// Where the message window puts its parts: the template's positions and the rules that
// size the window to its label and spread its buttons.

#include <QRect>
#include <QSize>
#include <vector>

namespace dbs {

inline constexpr QRect kImageRect{8, 8, 32, 32};
inline constexpr QPoint kLabelPos{56, 16};
inline constexpr QSize kButtonSize{85, 25};
inline constexpr int kMinimumClientWidth = 155;

// The label may grow to this width on a screen of the given width; a longer word widens it.
int LabelWidthLimit(int screenWidth);

struct MessageFormLayout {
    QSize client;
    int buttonTop = 0;
    std::vector<int> buttonLefts; // one per shown button, in the order of the button table
};

MessageFormLayout LayOutMessageForm(QSize labelSize, int shownButtons);

} // namespace dbs

#pragma once
// Where the message window puts its parts: the template's positions and the rules that size
// the window to its label and spread its buttons. Every front end lays the window out by these.

#include "ui/Geometry.h"

#include <vector>

namespace dbs {

inline constexpr Size kMessageFormTemplateClient{792, 158};
inline constexpr Rect kImageRect{8, 8, 32, 32};
inline constexpr Point kLabelPos{56, 16};
// The label's size in the template, before its text is set.
inline constexpr Size kTemplateLabelSize{32, 13};
inline constexpr Size kButtonSize{85, 25};
// The template's buttons stand in one row from left 1, one step apart.
inline constexpr Point kTemplateButtonPos{1, 120};
inline constexpr int kTemplateButtonStep = 88;
inline constexpr int kMinimumClientWidth = 155;

// The label may grow to this width on a screen of the given width; a longer word widens it.
int LabelWidthLimit(int screenWidth);

struct MessageFormLayout {
    Size client;
    int buttonTop = 0;
    std::vector<int> buttonLefts; // one per shown button, in the order of the button table
};

MessageFormLayout LayOutMessageForm(Size labelSize, int shownButtons);

// The room that the label has in a window whose client area may take room at most: the
// client area less the margins around the label and the button row.
Size LabelRoom(Size room);

// A label larger than its room scrolls inside a box that fits, so that the whole window and its
// buttons can be reached: the box is as large as the label and its scroll bars (scrollBar
// pixels each) where there is room, and no larger than the room. A label that fits keeps its
// own size and does not scroll.
struct LabelBox {
    Size size;
    bool scrolls = false;
};
LabelBox FitLabelBox(Size label, Size room, int scrollBar);

} // namespace dbs

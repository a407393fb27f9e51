#include "ui/MessageFormLayout.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(MessageFormLayout, SizesTheWindowToItsLabelAndSpreadsTheButtons) {
    struct Case {
        Size label;
        int buttons;
        Size client;
        int buttonTop;
        std::vector<int> lefts;
    };
    const Case cases[] = {
        {{200, 13}, 1, {264, 94}, 59, {89}}, // one line of 200 pixels with OK
        {{90, 13}, 1, {155, 94}, 59, {35}},  // narrower than 91: the minimum width
        {{91, 13}, 1, {155, 94}, 59, {35}},
        {{92, 13}, 1, {156, 94}, 59, {35}},
        {{30, 13}, 2, {182, 94}, 59, {4, 93}}, // Yes and No with a short text
        {{30, 26}, 0, {155, 107}, 72, {}},     // no button at all
        {{500, 13}, 3, {564, 94}, 59, {77, 239, 401}},
        {{30, 13}, 9, {805, 94}, 59, {4, 93, 182, 271, 360, 449, 538, 627, 716}},
        {{686, 1300}, 1, {750, 1381}, 1346, {332}}, // taller than the screen
    };
    for (const Case& c : cases) {
        const MessageFormLayout layout = LayOutMessageForm(c.label, c.buttons);
        EXPECT_EQ(layout.client, c.client) << c.label.width << " x " << c.label.height;
        EXPECT_EQ(layout.buttonTop, c.buttonTop);
        EXPECT_EQ(layout.buttonLefts, c.lefts);
    }
}

TEST(MessageFormLayout, LabelMayTakeTheScreenWidthLessTheMargins) {
    EXPECT_EQ(LabelWidthLimit(1024), 910);
    EXPECT_EQ(LabelWidthLimit(800), 686);
}

#include "ui/FittedLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace dbs {
namespace {

// A font of fixed width per character, as wide as the test asks; the "&" of an access key takes
// no room.
CaptionSize FixedWidthFont(int characterWidth) {
    return [characterWidth](const ControlLayout& control) {
        const std::string caption = control.caption.str();
        int characters = 0;
        for (const char c : caption)
            characters += c == '&' ? 0 : 1;
        return Size{characters * characterWidth, 13};
    };
}

// What a reader of the window sees whatever the font: each caption whole in its control, no
// two controls over each other, each control inside its parent and the window.
void ExpectNothingCutOrCovered(const FittedLayout& layout, const CaptionSize& font) {
    const Size client = layout.Client();
    for (const ControlLayout* control : kSettingsControls) {
        SCOPED_TRACE(std::string(control->name));
        const Rect rect = layout.WindowRectOf(*control);
        EXPECT_GE(rect.left, 0);
        EXPECT_LE(rect.left + rect.width, client.width);
        EXPECT_LE(rect.top + rect.height, client.height);
        if (control->parent != nullptr) {
            const Rect parent = layout.WindowRectOf(*control->parent);
            EXPECT_LE(rect.left + rect.width, parent.left + parent.width);
        }
        const int caption = font(*control).width;
        switch (control->kind) {
        case ControlKind::Label:
            EXPECT_EQ(rect.width, caption);
            break;
        case ControlKind::Button:
            EXPECT_GE(rect.width,
                      caption + kButtonPictureSize + kPictureCaptionGap + 2 * kButtonCaptionMargin);
            break;
        case ControlKind::GroupBox:
            EXPECT_GE(rect.width, caption + 2 * kGroupCaptionInset);
            break;
        default:
            break;
        }
        for (const ControlLayout* other : kSettingsControls) {
            if (other == control || IsInside(*control, *other) || IsInside(*other, *control))
                continue;
            EXPECT_FALSE(rect.Intersects(layout.WindowRectOf(*other))) << other->name;
        }
    }
}

// Where the font is as narrow as the window was designed for, every control keeps its place.
TEST(FittedLayout, ANarrowFontKeepsTheDesignedPlaces) {
    const CaptionSize font = FixedWidthFont(4);
    const FittedLayout layout = FitSettingsWindow(font);
    EXPECT_EQ(layout.Client(), kSettingsWindowClient);
    for (const ControlLayout* control : kSettingsControls) {
        SCOPED_TRACE(std::string(control->name));
        const Rect rect = layout.RectOf(*control);
        if (control->kind == ControlKind::Label)
            EXPECT_EQ(rect.topLeft(), control->rect.topLeft());
        else
            EXPECT_EQ(rect, control->rect);
    }
    ExpectNothingCutOrCovered(layout, font);
}

// Wider fonts: the controls grow and move aside, the window widens, never a caption cut.
TEST(FittedLayout, AWideFontGrowsTheControlsAndTheWindow) {
    for (const int width : {6, 7, 9, 12}) {
        SCOPED_TRACE(width);
        const CaptionSize font = FixedWidthFont(width);
        const FittedLayout layout = FitSettingsWindow(font);
        ExpectNothingCutOrCovered(layout, font);
        EXPECT_GE(layout.Client().width, kSettingsWindowClient.width);
        EXPECT_EQ(layout.Client().height, kSettingsWindowClient.height);
        // The rows stay where they were; the edits stay one column, the number fields too.
        for (const ControlLayout* control : kSettingsControls)
            EXPECT_EQ(layout.RectOf(*control).top, control->rect.top) << control->name;
        EXPECT_EQ(layout.RectOf(kEdit_Host).left, layout.RectOf(kEdit_Name).left);
        EXPECT_EQ(layout.RectOf(kSegmentSizeEdit).left, layout.RectOf(kZipSizeEdit).left);
        // The panel spans the window; its buttons keep their centres, moved by half of what
        // the window grew.
        const Rect panel = layout.RectOf(kButtonPanel);
        EXPECT_EQ(panel.width, layout.Client().width);
        const int wider = panel.width - kButtonPanel.rect.width;
        for (const ControlLayout* button : {&kBitBtn_Ok, &kBitBtn_Storno}) {
            const Rect rect = layout.RectOf(*button);
            const int centre = 2 * rect.left + rect.width;
            EXPECT_LE(std::abs(centre - (2 * button->rect.left + button->rect.width + wider)), 2)
                << button->name;
        }
    }
}

// A label as wide as the Wine fonts make "M&ax. velikost segmentu souboru (B):" pushes the
// number fields right by what it lacks, and the window grows by as much.
TEST(FittedLayout, ALongLabelMovesItsFieldAndWidensTheWindow) {
    const CaptionSize font = [](const ControlLayout& control) {
        return Size{&control == &kSegmentSizeLabel ? 230 : 10, 13};
    };
    const FittedLayout layout = FitSettingsWindow(font);
    const int lacking =
        kSegmentSizeLabel.rect.left + 230 + kLabelTargetGap - kSegmentSizeEdit.rect.left;
    EXPECT_EQ(layout.RectOf(kSegmentSizeEdit).left, kSegmentSizeEdit.rect.left + lacking);
    EXPECT_EQ(layout.RectOf(kZipSizeEdit).left, kZipSizeEdit.rect.left + lacking);
    EXPECT_EQ(layout.Client().width, kSettingsWindowClient.width + lacking);
    EXPECT_EQ(layout.RectOf(kDatabaseGroup), kDatabaseGroup.rect);
}

} // namespace
} // namespace dbs

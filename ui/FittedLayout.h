#pragma once
// A described window laid out anew for the font it is drawn in: where a caption does not fit
// the designed size, its control grows, the controls right of it move aside and the window
// grows with them, so that no text is cut off or covered, whatever font the system gives.
// Where every caption fits, every control keeps its designed place.

#include "ui/Geometry.h"
#include "ui/SettingsWindowLayout.h"

#include <functional>
#include <span>
#include <vector>

namespace dbs {

// Room around a caption, at 96 pixels per inch: a button's frame and margins on each side, the
// gap between a picture and its caption, the inset of a group's caption from its frame's left
// end, and the least gap between a label and the control its access key leads to.
inline constexpr int kButtonCaptionMargin = 5;
inline constexpr int kPictureCaptionGap = 4;
inline constexpr int kGroupCaptionInset = 10;
inline constexpr int kLabelTargetGap = 6;

// The size of a control's caption as one line in the font it is drawn in, at 96 pixels per
// inch (rounded up), without the "&" of an access key.
using CaptionSize = std::function<Size(const ControlLayout&)>;

class FittedLayout {
public:
    // The controls, parents before their children, and the designed client area.
    FittedLayout(std::span<const ControlLayout* const> controls, Size client,
                 const CaptionSize& captionSize);

    // Within the control's parent, as ControlLayout::rect.
    Rect RectOf(const ControlLayout& control) const;
    // Within the window's client area, as WindowRect.
    Rect WindowRectOf(const ControlLayout& control) const;
    Size Client() const { return client_; }

private:
    std::size_t IndexOf(const ControlLayout& control) const;
    void GrowToCaptions(const CaptionSize& captionSize);
    void MoveAsideFromLabels(const ControlLayout* parent);
    void GrowParent(const ControlLayout* parent, Size designedClient);

    std::vector<const ControlLayout*> controls_;
    std::vector<Rect> rects_;
    Size client_;
};

// The settings window in the given font.
FittedLayout FitSettingsWindow(const CaptionSize& captionSize);

} // namespace dbs

#include "ui/FittedLayout.h"

#include <algorithm>

namespace dbs {

namespace {

// A panel aligned to the bottom over the full width: it spans the window however wide.
bool SpansWindow(const ControlLayout& control, Size designedClient) {
    return control.parent == nullptr && control.kind == ControlKind::Panel &&
           control.rect.left == 0 && control.rect.width == designedClient.width;
}

} // namespace

FittedLayout::FittedLayout(std::span<const ControlLayout* const> controls, Size client,
                           const CaptionSize& captionSize)
    : controls_(controls.begin(), controls.end()), client_(client) {
    for (const ControlLayout* control : controls_)
        rects_.push_back(control->rect);
    GrowToCaptions(captionSize);
    // Children first, so that a parent grows around where they ended up; the window last.
    for (auto at = controls_.rbegin(); at != controls_.rend(); ++at) {
        if ((*at)->kind == ControlKind::GroupBox) {
            MoveAsideFromLabels(*at);
            GrowParent(*at, client);
        }
    }
    MoveAsideFromLabels(nullptr);
    GrowParent(nullptr, client);
}

std::size_t FittedLayout::IndexOf(const ControlLayout& control) const {
    return std::size_t(std::find(controls_.begin(), controls_.end(), &control) - controls_.begin());
}

Rect FittedLayout::RectOf(const ControlLayout& control) const {
    return rects_[IndexOf(control)];
}

Rect FittedLayout::WindowRectOf(const ControlLayout& control) const {
    Rect rect = RectOf(control);
    for (const ControlLayout* parent = control.parent; parent != nullptr; parent = parent->parent) {
        const Rect outer = RectOf(*parent);
        rect.left += outer.left;
        rect.top += outer.top;
    }
    return rect;
}

void FittedLayout::GrowToCaptions(const CaptionSize& captionSize) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlLayout& control = *controls_[i];
        if (control.caption.str().empty())
            continue;
        const Size caption = captionSize(control);
        Rect& rect = rects_[i];
        switch (control.kind) {
        case ControlKind::Label:
            // Labels take the size of their text, as the suite's labels size themselves.
            rect.width = caption.width;
            rect.height = caption.height;
            break;
        case ControlKind::Button: {
            const int picture = control.picture == ButtonPicture::None
                                    ? 0
                                    : kButtonPictureSize + kPictureCaptionGap;
            const int needed = caption.width + picture + 2 * kButtonCaptionMargin;
            if (needed > rect.width) {
                // About its centre, so that a centred button stays centred.
                rect.left -= (needed - rect.width + 1) / 2;
                rect.width = needed;
            }
            break;
        }
        case ControlKind::GroupBox:
            rect.width = std::max(rect.width, caption.width + 2 * kGroupCaptionInset);
            break;
        default:
            break;
        }
    }
}

// A label reaching into the control its access key leads to moves that control, and every
// control of the parent in its column or right of it, to the right.
void FittedLayout::MoveAsideFromLabels(const ControlLayout* parent) {
    int shift = 0;
    int column = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlLayout& label = *controls_[i];
        if (label.parent != parent || label.kind != ControlKind::Label ||
            label.accessTarget == nullptr || label.accessTarget->parent != parent)
            continue;
        const Rect target = RectOf(*label.accessTarget);
        const int overlap = rects_[i].right() + kLabelTargetGap - target.left;
        if (overlap > shift) {
            shift = overlap;
            column = target.left;
        }
    }
    if (shift == 0)
        return;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->parent == parent && controls_[i]->kind != ControlKind::Label &&
            rects_[i].left >= column)
            rects_[i].left += shift;
    }
}

// The parent (nullptr: the window) grows to hold its children with the margin right of them
// that it was designed with.
void FittedLayout::GrowParent(const ControlLayout* parent, Size designedClient) {
    const int designedWidth = parent != nullptr ? parent->rect.width : designedClient.width;
    int designedRight = 0;
    int right = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlLayout& control = *controls_[i];
        if (control.parent != parent || SpansWindow(control, designedClient))
            continue;
        designedRight = std::max(designedRight, control.rect.right());
        right = std::max(right, rects_[i].right());
    }
    const int needed = right + (designedWidth - designedRight);
    if (parent != nullptr) {
        Rect& rect = rects_[IndexOf(*parent)];
        rect.width = std::max(rect.width, needed);
        return;
    }
    if (needed <= client_.width)
        return;
    const int wider = needed - client_.width;
    client_.width = needed;
    // A panel over the full width spans the wider window; its buttons stay centred in it.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlLayout& control = *controls_[i];
        if (SpansWindow(control, designedClient))
            rects_[i].width = client_.width;
        else if (control.parent != nullptr && SpansWindow(*control.parent, designedClient))
            rects_[i].left += wider / 2;
    }
}

FittedLayout FitSettingsWindow(const CaptionSize& captionSize) {
    return FittedLayout(kSettingsControls, kSettingsWindowClient, captionSize);
}

} // namespace dbs

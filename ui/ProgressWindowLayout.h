#pragma once
// The progress window of the database access layer without a toolkit: its size, its "&Storno"
// button, the question that the button asks and how the panel's colour and the pointer rule
// are worked out. Both front ends draw it from these.

#include "platform/Cp1250Literal.h"
#include "ui/Geometry.h"
#include "ui/PictureShapes.h"

namespace dbs {

inline constexpr Size kProgressWindowSize{292, 73};
// The height once the window offers "&Storno"; the width stays.
inline constexpr int kProgressHeightOfferingCancel = 120;
// The raised panel's border that fills the window.
inline constexpr int kProgressPanelBorder = 3;
// "&Storno" as designed; when shown it keeps its left edge and stands this far above the
// window's bottom edge.
inline constexpr Rect kProgressStornoButton{195, 32, 75, 25};
inline constexpr int kProgressStornoBottomMargin = 15;
inline constexpr Cp1250Literal kProgressStornoCaption = "&Storno"_cp;
inline constexpr ButtonPicture kProgressStornoPicture = ButtonPicture::RedCross;
inline constexpr Cp1250Literal kProgressCancelQuestion = "Chcete opravdu operaci přerušit ?"_cp;

// Where "&Storno" stands within the window while it is offered.
constexpr Rect ProgressStornoOfferingCancel() {
    return {kProgressStornoButton.left,
            kProgressHeightOfferingCancel - kProgressStornoButton.height -
                kProgressStornoBottomMargin,
            kProgressStornoButton.width, kProgressStornoButton.height};
}

// The panel's colour from the button face: each channel less ten percent of itself, rounded
// half to even (255 gives 229, 245 gives 221).
[[nodiscard]] int DarkenedChannel(int channel);

// Whether the pointer rests on the button (both on the screen); its edges count as outside.
[[nodiscard]] bool PointerInsideButton(Rect buttonOnScreen, Point pointer);

} // namespace dbs

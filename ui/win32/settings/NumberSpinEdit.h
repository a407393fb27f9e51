#pragma once
// The spin edits of the settings window: an edit and, right of it, arrows that step its value.
// Their text is read by the suite's integer rule ("$20000" is 131072, letters count as the
// lower bound), and every value they give lies in the sizes' range: typed, stepped, left, or
// read at OK.

#include <windows.h>

namespace dbs {

// The width of a spin edit's arrows at 96 pixels per inch; the edit keeps the rest.
inline constexpr int kSpinArrowsWidth = 17;
// The arrows of a spin edit carry its edit's id plus this.
inline constexpr int kSpinArrowsIdOffset = 100;

// Joins the arrows to their edit, within the sizes' range.
void JoinSpinArrows(HWND arrows, HWND edit);

// The text as it stands, read by the integer rule and brought into the range.
[[nodiscard]] int SpinEditValue(HWND edit);
void SetSpinEditValue(HWND edit, int value);
// The arrows step the value as the edit reads it, within the range.
void StepSpinEdit(HWND edit, int delta);

} // namespace dbs

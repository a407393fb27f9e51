/*
 * Turns an edit's text into a number within the sizes' range and back. The number is kept nowhere
 * else, so a step reads the text, adds to it and writes it again.
 */
#include "ui/win32/settings/NumberSpinEdit.h"

#include "common/IntegerRule.h"
#include "common/TextRoutines.h"
#include "settings/SettingsModel.h"
#include "ui/win32/glue/ToolkitText.h"

#include <algorithm>
#include <string>

#include <commctrl.h>

namespace dbs {

void JoinSpinArrows(HWND arrows, HWND edit) {
    SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(arrows, UDM_SETRANGE32, kSizeMinimum, kSizeMaximum);
}

int SpinEditValue(HWND edit) {
    const std::string text = WindowTextOf(edit).value_or(std::string());
    return BoundedSize(TextToInt(text, kSizeMinimum));
}

void SetSpinEditValue(HWND edit, int value) {
    SetWindowTextTo(edit, IntToText(BoundedSize(value)));
}

void StepSpinEdit(HWND edit, int delta) {
    // The sum is made in long long, so that a large delta cannot overflow int before the clamp.
    SetSpinEditValue(edit,
                     int(std::clamp<long long>(static_cast<long long>(SpinEditValue(edit)) + delta,
                                               kSizeMinimum, kSizeMaximum)));
}

} // namespace dbs

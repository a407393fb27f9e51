#pragma once
// What a screen reader must call the windows' controls, read from their shared descriptions: a
// label, a group box or a button by its caption as shown (without "&"), an edit by the shown
// caption of the label whose access key leads to it. Windows-1250 texts.

#include "ui/LabelText.h"
#include "ui/MessageFormButtons.h"
#include "ui/SettingsWindowLayout.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace dbs::test {

inline std::string ShownCaption(std::string_view caption) {
    return LabelShownText(caption, " ");
}

inline std::string ReaderName(const ControlLayout& control) {
    for (const ControlLayout* label : kSettingsControls) {
        if (label->accessTarget == &control)
            return ShownCaption(label->caption);
    }
    return ShownCaption(control.caption);
}

inline std::string ReaderName(const MessageFormButton& button) {
    return ShownCaption(button.caption);
}

inline bool IsBinControl(const ControlLayout& control) {
    return std::find(kBinControls.begin(), kBinControls.end(), &control) != kBinControls.end();
}

} // namespace dbs::test

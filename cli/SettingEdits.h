#pragma once
// The edits of set applied to the settings as the window's fields would take them.

#include "cli/Arguments.h"
#include "settings/SettingsModel.h"

#include <optional>
#include <string>
#include <vector>

namespace dbs {

struct EditsApplied {
    // A value that cannot be taken (Windows-1250 message); nothing of the edits counts then.
    std::optional<std::string> Refusal;
    // Sizes brought into their range, one message each, as the window's number fields do.
    std::vector<std::string> Notices;
};

// Texts as given; a size by the integer rule, brought into kSizeMinimum..kSizeMaximum. A size
// that is no whole number is refused, and so is a size while BinEnabled is false: the window
// neither shows nor writes the sizes then.
[[nodiscard]] EditsApplied ApplyEdits(Settings& settings, const std::vector<SettingEdit>& edits);

} // namespace dbs

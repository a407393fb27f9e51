#pragma once
// What a save of the settings would change in the files, key by key, read from the files as
// they are now: so that a caller can tell "changed" from "already so" and show the keys.

#include "settings/SettingsModel.h"

#include <string>
#include <vector>

namespace dbs {

// One key whose bytes a save would change. The password file has the one key "Password",
// whose values are never given.
struct SettingChange {
    std::string Path; // of the file
    std::string Key;
    std::string Old; // as read; empty for the password and for a key that is missing
    std::string New;
    bool Secret = false; // the password: Old and New stay empty
    bool operator==(const SettingChange&) const = default;
};

inline constexpr Cp1250Literal kPasswordChangeKey = "Password"_cp;

// The keys that SaveSettings(settings, dbSection) would change, in the order it writes them;
// none when every file would keep its bytes. A key counts when its write changes the file's
// bytes, also when the value reads back the same (blanks or quotes around it).
[[nodiscard]] std::vector<SettingChange> ChangesOfSave(const Settings& settings,
                                                       const std::string& dbSection);

} // namespace dbs

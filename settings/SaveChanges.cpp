#include "settings/SaveChanges.h"

#include "platform/InputFile.h"
#include "platform/ProfileText.h"
#include "settings/PasswordFile.h"

#include <map>

namespace dbs {

namespace {

// The files as the save would leave them so far, by path: the database INI file may be the
// application INI file itself.
class FileBytesAfterSave {
public:
    std::string& Bytes(const std::string& path) {
        auto found = bytes_.find(path);
        if (found == bytes_.end()) {
            std::string current;
            // A file that cannot be read is one the save creates or fails on: empty here.
            if (ReadFileBytes(path, current) != 0)
                current.clear();
            found = bytes_.emplace(path, std::move(current)).first;
        }
        return found->second;
    }

private:
    std::map<std::string, std::string> bytes_;
};

void AddIniChanges(FileBytesAfterSave& files, const std::string& path, const std::string& section,
                   const std::vector<ProfileEntry>& entries, std::vector<SettingChange>& changes) {
    std::string& bytes = files.Bytes(path);
    for (const auto& [key, value] : entries) {
        std::string changed = WithProfileValue(bytes, section, key, value);
        if (changed == bytes)
            continue;
        changes.push_back(
            {path, key, FindProfileValue(bytes, section, key).value_or(std::string()), value});
        bytes = std::move(changed);
    }
}

} // namespace

std::vector<SettingChange> ChangesOfSave(const Settings& settings, const std::string& dbSection) {
    const ConfigurationValues& config = settings.Config;
    using File = FileFailure::File;
    FileBytesAfterSave files;
    std::vector<SettingChange> changes;
    // The save leaves a file that could not be read alone.
    if (WasRead(settings, File::ApplicationIni))
        AddIniChanges(files, config.AppIniPath, kIniSection, ApplicationIniEntries(config),
                      changes);
    if (WasRead(settings, File::DatabaseIni))
        AddIniChanges(files, config.DbIniPath, dbSection, DatabaseIniEntries(settings), changes);
    if (!WasRead(settings, File::PasswordFile))
        return changes;
    std::string& password = files.Bytes(config.PasswordFilePath);
    std::string written = PasswordFileContents(config.PasswordKey, settings.Values.Password);
    if (written != password) {
        changes.push_back({config.PasswordFilePath, kPasswordChangeKey, {}, {}, true});
        password = std::move(written);
    }
    return changes;
}

} // namespace dbs

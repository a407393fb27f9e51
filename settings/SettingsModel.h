#pragma once
// The database settings without any widget: read from the suite's files, checked, and written
// back. The settings window and the command line both work through this one model.

#include "settings/Config.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbs {

// The range of "MaxSegmentSQL" and "MinZip": 2^16 to 2^24.
inline constexpr int kSizeMinimum = 65536;
inline constexpr int kSizeMaximum = 16777216;

// A size brought into kSizeMinimum..kSizeMaximum.
[[nodiscard]] int BoundedSize(int value);

// What the settings window shows and OK writes.
struct DatabaseSettings {
    std::string Host;
    std::string User;
    std::string Password;
    std::string Database;
    int MaxSegmentSQL = kDefaultFileSize; // read and written only when BinEnabled
    int MinZip = kDefaultFileSize;
    bool operator==(const DatabaseSettings&) const = default;
};

// A file of the settings that could not be read or written: its path and the error number
// (the system's error code, or kPasswordFileShortRead).
struct FileFailure {
    enum class File { ApplicationIni, DatabaseIni, PasswordFile };
    File Which;
    std::string Path;
    int Error = 0;
    bool operator==(const FileFailure&) const = default;
};

struct Settings {
    ConfigurationValues Config;
    DatabaseSettings Values;
    // The files that exist and could not be read as the settings were loaded, in the order
    // of reading.
    std::vector<FileFailure> ReadFailures;
};

// Reads the settings as the window shows them, for the program file programFile (whose
// directory and name give the application INI file): the configuration, then from this
// computer's section of the database INI file (DbSection with ComputerName()) Host, User,
// the password file, Database and, when BinEnabled, the two sizes (brought into their range).
// When no password is read, the key becomes the default key. A missing file, section or key
// gives its default. A file that exists and cannot be read goes into ReadFailures and its
// values stay the defaults; without the application INI file the other two are not read at
// all, since it names them. A password file that ends early keeps the characters before.
[[nodiscard]] Settings LoadSettings(const std::string& programFile);
// LoadSettings from the section of the workstation computerName instead of this computer's.
[[nodiscard]] Settings LoadSettings(const std::string& programFile,
                                    const std::string& computerName);

// Whether the values of file were read, so that a save may write it: false for a file that
// could not be read (and for every file when the application INI file could not be). A
// password file that ends early counts as read, as the suite takes its characters.
[[nodiscard]] bool WasRead(const Settings& settings, FileFailure::File file);

// The first value that could not be written as it is and read back the same, as a Czech
// message for the user; nullopt when every value can be. dbSection: the section it would go to.
// The values of a file that could not be read are not checked: the save does not write them.
[[nodiscard]] std::optional<std::string> SettingsProblem(const Settings& settings,
                                                         const std::string& dbSection);

// The keys and values that SaveSettings writes into section dbSection of the database INI file.
[[nodiscard]] std::vector<ProfileEntry> DatabaseIniEntries(const Settings& settings);

// Writes the settings: the application INI file, the database INI file (section dbSection),
// then the password file, each in one replacement; a file whose bytes would stay as they are
// is not written, nor one that could not be read (WasRead). A failed INI write stops the
// writes that follow it; the password file is the last. Gives the failures in their order;
// none when all was written.
[[nodiscard]] std::vector<FileFailure> SaveSettings(const Settings& settings,
                                                    const std::string& dbSection);

// The paths of the files after a save that gave failures: those that hold the new values
// (written before the failure, or already holding them; also a failed one whose save happened,
// SavedDespite) and those that still hold the old ones (the failed file and the ones after it).
// A file that was not read is in neither: the save leaves it alone.
struct FilesOfSave {
    std::vector<std::string> NewValues;
    std::vector<std::string> OldValues;
};
[[nodiscard]] FilesOfSave FilesAfterSave(const Settings& settings,
                                         const std::vector<FileFailure>& failures);

} // namespace dbs

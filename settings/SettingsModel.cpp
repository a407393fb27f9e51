/*
 * Loads the settings from the application INI file, the database INI file and the password file,
 * checks them, and writes them back in that order. LoadSettings records each read failure in the
 * Settings itself, and the check, the save and the report after it ask WasRead about them, so a
 * file whose contents are unknown is not overwritten. SaveSettings does not check the values
 * itself: a caller runs SettingsProblem first, with the same section name. FilesAfterSave then
 * takes the failures that SaveSettings returned and relies on its stopping at the first one.
 */
#include "settings/SettingsModel.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "settings/PasswordFile.h"
#include "settings/Workstation.h"

#include <algorithm>
#include <string_view>

namespace dbs {

namespace {

// An INI file keeps a value on one line, and the password goes to the server as a C string.
bool HoldsLineBreakOrZero(std::string_view text) {
    // The length 3 is needed: a view made from the literal alone would end before the zero
    // character and never find it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A section name ends at its first "]" when it is read back.
bool SectionReadsBack(std::string_view section) {
    return !HoldsLineBreakOrZero(section) && section.find(']') == std::string_view::npos;
}

std::string FieldProblem(Cp1250Literal field) {
    return "Pole \""_cp + std::string(field) +
           "\" obsahuje konec řádku nebo nulový znak, které nelze uložit...\r\rOpravte jeho "
           "obsah a zkuste to znovu."_cp;
}

} // namespace

// Applied on loading and again on saving, so a size outside the range, from the file or from a
// caller, is pulled to the nearer bound and not refused.
int BoundedSize(int value) {
    return std::clamp(value, kSizeMinimum, kSizeMaximum);
}

Settings LoadSettings(const std::string& programFile) {
    return LoadSettings(programFile, ComputerName());
}

Settings LoadSettings(const std::string& programFile, const std::string& computerName) {
    Settings settings;
    ConfigurationValues& config = settings.Config;
    DatabaseSettings& values = settings.Values;
    std::vector<FileFailure>& failures = settings.ReadFailures;
    // The section and the other two paths come from the configuration, so nothing more is read
    // without it. WasRead then answers false for all three files, and a save of these settings
    // writes nothing.
    if (const int error = ReadConfiguration(config, programFile); error != 0) {
        failures.push_back({FileFailure::File::ApplicationIni, config.AppIniPath, error});
        config.PasswordKey = config.DefaultPasswordKey;
        return settings;
    }
    const std::string section = DbSection(config, computerName);
    IniFileValues db;
    // The failure is only recorded and loading goes on: the password file is read and saved
    // independently of this one.
    if (const int error = db.Read(config.DbIniPath); error != 0)
        failures.push_back({FileFailure::File::DatabaseIni, config.DbIniPath, error});

    values.Host = db.Text(section, kKeyHost);
    values.User = db.Text(section, kKeyUser);
    // The key found in the file replaces the one in config, so saving an unchanged password
    // scrambles it with the same key and gives the same bytes. After a short read the password
    // holds the characters before the break.
    if (const int error =
            ReadPasswordFile(config.PasswordFilePath, config.PasswordKey, values.Password);
        error != 0)
        failures.push_back({FileFailure::File::PasswordFile, config.PasswordFilePath, error});
    // A file without a password carries no key worth keeping.
    if (values.Password.empty())
        config.PasswordKey = config.DefaultPasswordKey;
    values.Database = db.Text(section, kKeyDatabase);
    // When this is off the sizes keep their initial values, and DatabaseIniEntries leaves their
    // keys out, so a save does not touch them in the file.
    if (config.BinEnabled) {
        values.MaxSegmentSQL = BoundedSize(db.Int(section, kKeyMaxSegmentSQL, kDefaultFileSize));
        values.MinZip = BoundedSize(db.Int(section, kKeyMinZip, kDefaultFileSize));
    }
    return settings;
}

bool WasRead(const Settings& settings, FileFailure::File file) {
    return std::none_of(settings.ReadFailures.begin(), settings.ReadFailures.end(),
                        [file](const FileFailure& f) {
                            // A failed application INI file counts against every file. A password
                            // file that ended early still counts as read, so a save may replace
                            // the damaged file with a whole one. With only the database INI file
                            // failed, the password file can still be saved.
                            return f.Which == FileFailure::File::ApplicationIni ||
                                   (f.Which == file && f.Error != kPasswordFileShortRead);
                        });
}

std::optional<std::string> SettingsProblem(const Settings& settings, const std::string& dbSection) {
    const DatabaseSettings& values = settings.Values;
    // Only what the save writes is checked: it leaves a file that could not be read alone.
    const bool dbIni = WasRead(settings, FileFailure::File::DatabaseIni);
    const bool passwordFile = WasRead(settings, FileFailure::File::PasswordFile);
    if (dbIni && SameTextIgnoringSpaces(values.Database, std::string()))
        return "Nebyl zadán název databáze..."_cp;
    const struct {
        Cp1250Literal field;
        const std::string& value;
        bool written;
    } fields[] = {{"Host"_cp, values.Host, dbIni},
                  {"User"_cp, values.User, dbIni},
                  {"Password"_cp, values.Password, passwordFile},
                  {"Name"_cp, values.Database, dbIni}};
    // The first bad field in the table's order gives the message; the others come up only once it
    // is corrected.
    for (const auto& [field, value, written] : fields) {
        if (written && HoldsLineBreakOrZero(value))
            return FieldProblem(field);
    }
    if (dbIni && !SectionReadsBack(dbSection))
        return "Název sekce \""_cp + dbSection +
               "\" obsahuje znak \"]\" nebo konec řádku, takže by "
               "zapsaná nastavení nešlo znovu přečíst...\r\rOpravte klíč \"Sekce\" v souboru \""_cp +
               settings.Config.AppIniPath + "\"."_cp;
    return std::nullopt;
}

// SaveSettings and ChangesOfSave both take their entries from here, so the announced changes and
// the written keys agree, in order too.
std::vector<ProfileEntry> DatabaseIniEntries(const Settings& settings) {
    const DatabaseSettings& values = settings.Values;
    std::vector<ProfileEntry> entries = {
        {kKeyHost, values.Host}, {kKeyUser, values.User}, {kKeyDatabase, values.Database}};
    if (settings.Config.BinEnabled) {
        entries.emplace_back(kKeyMaxSegmentSQL, IntToText(BoundedSize(values.MaxSegmentSQL)));
        entries.emplace_back(kKeyMinZip, IntToText(BoundedSize(values.MinZip)));
    }
    return entries;
}

std::vector<FileFailure> SaveSettings(const Settings& settings, const std::string& dbSection) {
    using File = FileFailure::File;
    const ConfigurationValues& config = settings.Config;
    const DatabaseSettings& values = settings.Values;
    std::vector<FileFailure> failures;
    if (WasRead(settings, File::ApplicationIni))
        if (const int error = WriteApplicationIni(config); error != 0) {
            // Stopping here leaves the later files with their old contents, so the result holds
            // one failure at most.
            failures.push_back({File::ApplicationIni, config.AppIniPath, error});
            return failures;
        }
    if (WasRead(settings, File::DatabaseIni))
        if (const int error =
                WriteIniEntries(config.DbIniPath, dbSection, DatabaseIniEntries(settings));
            error != 0) {
            failures.push_back({File::DatabaseIni, config.DbIniPath, error});
            return failures;
        }
    // Written last, so that when the password file is new, the database INI file saved just before
    // can already lend it its access.
    if (WasRead(settings, File::PasswordFile))
        if (const int error = WritePasswordFile(config.PasswordFilePath, config.PasswordKey,
                                                values.Password, config.DbIniPath);
            error != 0)
            failures.push_back({File::PasswordFile, config.PasswordFilePath, error});
    return failures;
}

// Sorts the files by whether they now hold the new values. If writing the database INI file fails
// outright, the application INI file is listed as new, the database INI file and the password file
// as old.
FilesOfSave FilesAfterSave(const Settings& settings, const std::vector<FileFailure>& failures) {
    using File = FileFailure::File;
    const ConfigurationValues& config = settings.Config;
    // Must keep the order in which SaveSettings writes, since every file after the failed one is
    // taken as not written.
    const std::pair<File, const std::string&> order[] = {
        {File::ApplicationIni, config.AppIniPath},
        {File::DatabaseIni, config.DbIniPath},
        {File::PasswordFile, config.PasswordFilePath}};
    FilesOfSave files;
    bool failed = false;
    for (const auto& [which, path] : order) {
        // A file that the save skipped appears in neither list.
        if (!WasRead(settings, which))
            continue;
        const File file = which; // a lambda cannot capture a structured binding in C++20
        const auto failure = std::find_if(failures.begin(), failures.end(),
                                          [file](const FileFailure& f) { return f.Which == file; });
        // A file whose save happened and whose check found something else was written; the save
        // stopped there all the same.
        const bool written = !failed && (failure == failures.end() || SavedDespite(failure->Error));
        // Set only after written is worked out: the failing file itself may still count as new,
        // while those after it cannot.
        failed = failed || failure != failures.end();
        (written ? files.NewValues : files.OldValues).push_back(path);
    }
    return files;
}

} // namespace dbs

/*
 * Reads the application INI file into ConfigurationValues, derives from it the paths of the
 * database INI file and the password file, and writes the settings back. The path of the
 * application INI file must be set before it is read or written, and the raw values must be read
 * before the paths are formed; ReadConfiguration keeps that order.
 */
#include "settings/Config.h"

#include "settings/PasswordFile.h"
#include "settings/Workstation.h"

namespace dbs {

std::string ApplicationIniPath(const std::string& programFile, PathStyle style) {
    return JoinPath(FileDirectory(programFile, style), FileBaseName(programFile, style) + ".ini",
                    style);
}

std::string CompletedPath(const std::string& name, const std::string& programDir, PathStyle style) {
    if (name.find(DirectorySeparator(style)) != std::string::npos)
        return name;
    return JoinPath(programDir, name, style);
}

int ReadApplicationIni(ConfigurationValues& values) {
    IniFileValues file;
    // The error does not end the reading: the fields are filled all the same, so the caller gets
    // usable values along with the code.
    const int error = file.Read(values.AppIniPath);
    values.RawAdresa = file.Text(kIniSection, kKeyAdresa);
    values.RawPassw = file.Text(kIniSection, kKeyPassw);
    values.SectionName = file.Text(kIniSection, kKeySekce);
    values.BinEnabled = file.Bool(kIniSection, kKeyBin);
    values.ComputerNameInHeader = file.Bool(kIniSection, kKeyComputerNameInHeader);
    const int key = file.Int(kIniSection, kKeyDefaultPasswordKey, 0);
    // A missing key reads as 0 and so takes the default, as a negative number does.
    values.DefaultPasswordKey = key > 0 ? key : kDefaultPasswordKey;
    return error;
}

void FormPaths(ConfigurationValues& values, const std::string& programDir, PathStyle style) {
    // The defaults go into local copies, so an empty RawAdresa or RawPassw is written back empty.
    // SectionName is replaced in place, and its default does reach the file.
    const std::string dbIni = values.RawAdresa.empty() ? kDefaultDbIniName : values.RawAdresa;
    const std::string passw = values.RawPassw.empty() ? kDefaultPasswordFileName : values.RawPassw;
    if (values.SectionName.empty())
        values.SectionName = kDefaultSectionName;
    values.DbIniPath = CompletedPath(dbIni, programDir, style);
    values.PasswordFilePath = CompletedPath(passw, programDir, style);
}

int ReadConfiguration(ConfigurationValues& values, const std::string& programFile,
                      PathStyle style) {
    values.AppIniPath = ApplicationIniPath(programFile, style);
    const int error = ReadApplicationIni(values);
    FormPaths(values, FileDirectory(programFile, style), style);
    return error;
}

std::string DbSection(const ConfigurationValues& values, const std::string& computerName) {
    if (!values.ComputerNameInHeader)
        return values.SectionName;
    // Computer PC1 with section Main gives "PC1 - Main".
    return computerName + " - " + values.SectionName;
}

std::vector<ProfileEntry> ApplicationIniEntries(const ConfigurationValues& values) {
    return {{kKeyAdresa, values.RawAdresa},
            {kKeyPassw, values.RawPassw},
            {kKeySekce, values.SectionName},
            {kKeyBin, IniBoolText(values.BinEnabled)},
            {kKeyComputerNameInHeader, IniBoolText(values.ComputerNameInHeader)}};
}

int WriteApplicationIni(const ConfigurationValues& values) {
    return WriteIniEntries(values.AppIniPath, kIniSection, ApplicationIniEntries(values));
}

} // namespace dbs

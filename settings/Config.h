#pragma once
// The configuration files of the settings program: the application INI file, which says where
// the database settings are kept, and the database INI file, which holds them. The settings
// window reads and writes them step by step in its own order, through the routines here.

#include "common/IniValues.h"
#include "common/IntegerRule.h"
#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbs {

// Application INI file (ApplicationIniPath), section "Ini".
inline constexpr Cp1250Literal kIniSection = "Ini"_cp;
inline constexpr Cp1250Literal kKeyAdresa = "Adresa"_cp;
inline constexpr Cp1250Literal kKeyPassw = "Passw"_cp;
inline constexpr Cp1250Literal kKeySekce = "Sekce"_cp;
inline constexpr Cp1250Literal kKeyBin = "Bin"_cp;
inline constexpr Cp1250Literal kKeyComputerNameInHeader = "Jméno počítače v hlavičce"_cp;
// The key of password files written for an empty password; read only, never written back.
inline constexpr Cp1250Literal kKeyDefaultPasswordKey = "Klíč hesla"_cp;

// Database INI file (DbIniPath), section DbSection.
inline constexpr Cp1250Literal kKeyHost = "Host"_cp;
inline constexpr Cp1250Literal kKeyUser = "User"_cp;
inline constexpr Cp1250Literal kKeyDatabase = "Database"_cp;
inline constexpr Cp1250Literal kKeyMaxSegmentSQL = "MaxSegmentSQL"_cp;
inline constexpr Cp1250Literal kKeyMinZip = "MinZip"_cp;
// Of "MaxSegmentSQL" and "MinZip" when absent or not a number.
inline constexpr int kDefaultFileSize = 65536;

inline constexpr Cp1250Literal kDefaultDbIniName = "DB.ini"_cp;
inline constexpr Cp1250Literal kDefaultPasswordFileName = "DB.dat"_cp;
inline constexpr Cp1250Literal kDefaultSectionName = "Databáze"_cp;

// The settings program's configuration, read with the settings and used again when they are
// written.
struct ConfigurationValues {
    std::string RawAdresa; // "Adresa" exactly as read
    std::string RawPassw;  // "Passw" exactly as read
    std::string DbIniPath;
    std::string PasswordFilePath;
    std::string SectionName; // "Sekce", "Databáze" when empty
    bool BinEnabled = false;
    bool ComputerNameInHeader = false;
    std::int32_t PasswordKey = 0; // of the password file
    // Taken as PasswordKey when the password file holds no password.
    std::int32_t DefaultPasswordKey = 0;
    std::string AppIniPath;
};

// The application INI file beside the program file: setup.exe uses setup.ini.
[[nodiscard]] std::string ApplicationIniPath(const std::string& programFile,
                                             PathStyle style = kNativePathStyle);
// A name without a directory separator lies in programDir; any other path is used unchanged,
// also a relative one.
[[nodiscard]] std::string CompletedPath(const std::string& name, const std::string& programDir,
                                        PathStyle style = kNativePathStyle);

// The steps of reading, in the settings window's order:
// 1. AppIniPath := ApplicationIniPath(program file).
// 2. RawAdresa, RawPassw, SectionName, BinEnabled, ComputerNameInHeader from its "Ini" section,
//    and DefaultPasswordKey: "Klíč hesla" when it holds a positive number, else
//    kDefaultPasswordKey. A missing file gives every default; one that exists and cannot be
//    read gives the defaults too, and its system's error code. 0, or that code.
[[nodiscard]] int ReadApplicationIni(ConfigurationValues& values);
// 3. SectionName's default, DbIniPath and PasswordFilePath.
void FormPaths(ConfigurationValues& values, const std::string& programDir,
               PathStyle style = kNativePathStyle);
// Steps 1 to 3 for the program file programFile: 0, or the error code of step 2.
[[nodiscard]] int ReadConfiguration(ConfigurationValues& values, const std::string& programFile,
                                    PathStyle style = kNativePathStyle);

// The section of the database INI file; formed anew whenever it is needed, with a fresh
// computer name (ComputerName()): computer name, " - " and SectionName when
// ComputerNameInHeader holds, else SectionName.
[[nodiscard]] std::string DbSection(const ConfigurationValues& values,
                                    const std::string& computerName);

// The five keys of the "Ini" section as WriteApplicationIni writes them.
[[nodiscard]] std::vector<ProfileEntry> ApplicationIniEntries(const ConfigurationValues& values);

// Writes the five keys of the "Ini" section back as they were read (SectionName with its
// default, the switches as "1" or "0") in one replacement, then flushes the file. 0, or the
// system's error code.
[[nodiscard]] int WriteApplicationIni(const ConfigurationValues& values);

} // namespace dbs

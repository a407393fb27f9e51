/*
 * Reads and writes settings kept as text in INI files and works out where those files lie.
 * ReadConfiguration is the start-up path: it derives the application INI from the program file,
 * reads it into a ConfigurationValues, then fills in defaults and full paths. The typed readers go
 * through ReadIniText and TextToInt, the typed writers through WriteIniText. The writers that
 * return an int give an error number, 0 for success.
 */
#include "app/Config.h"

#include "app/PasswordFile.h"
#include "app/Utils.h"
#include "platform/ProfileFile.h"

#include <charconv>
#include <optional>

namespace dbs {

namespace {

// The whole of text as a number of type T in base; nullopt when anything is left over.
template <typename T> std::optional<T> WholeNumber(std::string_view text, int base) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // from_chars stops quietly at the first character it cannot use, so "12ab" would pass as 12
    // without the check of stop. Empty text and a value out of T's range come back as an error.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Takes the prefixes 0x, $ and x: "$FF", "0xFF" and "xFF" all give 255. The prefix is cut off
// because from_chars does not skip one in base 16. More than 32 bits, as in "$100000000", gives
// nullopt.
std::optional<int> HexadecimalValue(std::string_view text) {
    std::string_view digits;
    if (text.starts_with("0x") || text.starts_with("0X"))
        digits = text.substr(2);
    else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        digits = text.substr(1);
    else
        return std::nullopt;
    // from_chars takes no sign for an unsigned type, so "$-1" fails as it should.
    const auto bits = WholeNumber<std::uint32_t>(digits, 16);
    if (!bits)
        return std::nullopt;
    return static_cast<int>(*bits); // 80000000 and above are negative
}

std::optional<int> DecimalValue(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with('+') || digits.starts_with('-'))
        digits.remove_prefix(1);
    // Demands a digit right after the one sign allowed. Without this "+-5" would lose its plus and
    // be read as -5.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    // from_chars reads "-" itself but not "+".
    return WholeNumber<std::int32_t>(text.starts_with('+') ? digits : text, 10);
}

} // namespace

// Only leading blanks are skipped: " 42" gives 42, but "42 " gives fallback, as does 2147483648,
// which is one too large for an int.
int TextToInt(std::string_view text, int fallback) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    // Hexadecimal goes first; a text that fails there because of its digits, such as "0xZZ", fails
    // as a decimal too and ends as fallback.
    if (const auto value = HexadecimalValue(text))
        return *value;
    return DecimalValue(text).value_or(fallback);
}

std::string ReadIniText(const std::string& path, const std::string& section,
                        const std::string& key) {
    return ProfileRead(path, section, key);
}

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key,
               int fallback) {
    return TextToInt(ReadIniText(path, section, key), fallback);
}

// Any number but 0 counts as true, so "-1" is true, while a text that is not a number, such as
// "yes", falls back to 0 and is false.
bool ReadIniBool(const std::string& path, const std::string& section, const std::string& key) {
    return ReadIniInt(path, section, key, 0) != 0;
}

int WriteIniText(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    return ProfileWrite(path, section, key, value);
}

int WriteIniInt(const std::string& path, const std::string& section, const std::string& key,
                int value) {
    return WriteIniText(path, section, key, IntToText(value));
}

int WriteIniBool(const std::string& path, const std::string& section, const std::string& key,
                 bool value) {
    return WriteIniText(path, section, key, IniBoolText(value));
}

std::string IniBoolText(bool value) {
    return value ? "1" : "0";
}

int WriteIniEntries(const std::string& path, const std::string& section,
                    const std::vector<ProfileEntry>& entries) {
    // Flushes only after a successful write; the result of the flush is dropped, so the error
    // returned is that of the write alone.
    const int error = ProfileWriteEntries(path, section, entries);
    if (error == 0)
        FlushIni(path);
    return error;
}

void FlushIni(const std::string& path) {
    (void)ProfileFlush(path);
}

// Puts the INI file beside the program under the same base name: /opt/db/settings.bin gives
// /opt/db/settings.ini.
std::string ApplicationIniPath(const std::string& programFile, PathStyle style) {
    return JoinPath(FileDirectory(programFile, style), FileBaseName(programFile, style) + ".ini",
                    style);
}

// A name with a separator anywhere is taken as it stands, even a relative one: with '/' as the
// separator "data/db.ini" is not put under programDir, while "db.ini" is.
std::string CompletedPath(const std::string& name, const std::string& programDir, PathStyle style) {
    if (name.find(DirectorySeparator(style)) != std::string::npos)
        return name;
    return JoinPath(programDir, name, style);
}

// Needs AppIniPath to be set already. The raw values stay exactly as read, empty ones included;
// FormPaths supplies the defaults.
void ReadApplicationIni(ConfigurationValues& values) {
    const std::string& path = values.AppIniPath;
    values.RawAdresa = ReadIniText(path, kIniSection, kKeyAdresa);
    values.RawPassw = ReadIniText(path, kIniSection, kKeyPassw);
    values.SectionName = ReadIniText(path, kIniSection, kKeySekce);
    values.BinEnabled = ReadIniBool(path, kIniSection, kKeyBin);
    values.ComputerNameInHeader = ReadIniBool(path, kIniSection, kKeyComputerNameInHeader);
    const int key = ReadIniInt(path, kIniSection, kKeyDefaultPasswordKey, 0);
    // Zero, a negative number and a text that is no number all lead to the built-in key;
    // "$80000000" does too, since it reads as negative.
    values.DefaultPasswordKey = key > 0 ? key : kDefaultPasswordKey;
}

void FormPaths(ConfigurationValues& values, const std::string& programDir, PathStyle style) {
    // The default goes into a local copy, so RawAdresa and RawPassw stay empty and
    // WriteApplicationIni writes them back empty. SectionName is replaced in place, so its default
    // does reach the file.
    const std::string dbIni = values.RawAdresa.empty() ? kDefaultDbIniName : values.RawAdresa;
    const std::string passw = values.RawPassw.empty() ? kDefaultPasswordFileName : values.RawPassw;
    if (values.SectionName.empty())
        values.SectionName = kDefaultSectionName;
    values.DbIniPath = CompletedPath(dbIni, programDir, style);
    values.PasswordFilePath = CompletedPath(passw, programDir, style);
}

void ReadConfiguration(ConfigurationValues& values, const std::string& programFile,
                       PathStyle style) {
    values.AppIniPath = ApplicationIniPath(programFile, style);
    ReadApplicationIni(values);
    FormPaths(values, FileDirectory(programFile, style), style);
}

// With the computer name switched on, computer PC1 and section Main give "PC1 - Main", so several
// computers can keep separate sections in one file.
std::string DbSection(const ConfigurationValues& values, const std::string& computerName) {
    if (!values.ComputerNameInHeader)
        return values.SectionName;
    return computerName + " - " + values.SectionName;
}

int WriteApplicationIni(const ConfigurationValues& values) {
    return WriteIniEntries(values.AppIniPath, kIniSection,
                           {{kKeyAdresa, values.RawAdresa},
                            {kKeyPassw, values.RawPassw},
                            {kKeySekce, values.SectionName},
                            {kKeyBin, IniBoolText(values.BinEnabled)},
                            {kKeyComputerNameInHeader, IniBoolText(values.ComputerNameInHeader)}});
}

} // namespace dbs

/*
 * Turns INI values into text and back on top of the profile file routines. An IniFileValues keeps
 * the bytes that Read fetched; Bool goes through Int and Int through Text, so every lookup
 * searches those bytes again. ReadIniInt and ReadIniBool make such an object for a single lookup
 * and drop its error code, while the integer and boolean writers format their value and end in
 * WriteIniText.
 */
#include "common/IniValues.h"

#include "common/IntegerRule.h"
#include "common/TextRoutines.h"

namespace dbs {

int IniFileValues::Read(const std::string& path) {
    return ReadProfileFile(path, bytes_);
}

std::string IniFileValues::Text(const std::string& section, const std::string& key) const {
    return ProfileValue(bytes_, section, key);
}

int IniFileValues::Int(const std::string& section, const std::string& key, int fallback) const {
    // The whole text must be a number: "12 " with a space after it gives fallback, as an empty
    // text does.
    return TextToInt(Text(section, key), fallback);
}

bool IniFileValues::Bool(const std::string& section, const std::string& key) const {
    // Every nonzero number is true, "-1" and "$10" included; a word such as "true" is no number,
    // so it takes the fallback 0 and reads as false.
    return Int(section, key, 0) != 0;
}

std::string ReadIniText(const std::string& path, const std::string& section,
                        const std::string& key) {
    return ProfileRead(path, section, key);
}

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key,
               int fallback) {
    IniFileValues values;
    (void)values.Read(path);
    return values.Int(section, key, fallback);
}

bool ReadIniBool(const std::string& path, const std::string& section, const std::string& key) {
    IniFileValues values;
    (void)values.Read(path);
    return values.Bool(section, key);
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
    // The replacement is already on disk, name and all: the flush that the suite does after
    // its writes would only sync the file a second time.
    return ProfileWriteEntries(path, section, entries);
}

void FlushIni(const std::string& path) {
    (void)ProfileFlush(path);
}

} // namespace dbs

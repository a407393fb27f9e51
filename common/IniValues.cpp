#include "common/IniValues.h"

#include "common/IntegerRule.h"
#include "common/TextRoutines.h"

namespace dbs {

std::string ReadIniText(const std::string& path, const std::string& section,
                        const std::string& key) {
    return ProfileRead(path, section, key);
}

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key,
               int fallback) {
    return TextToInt(ReadIniText(path, section, key), fallback);
}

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
    // The replacement is already on disk, name and all: the flush that the suite does after
    // its writes would only sync the file a second time.
    return ProfileWriteEntries(path, section, entries);
}

void FlushIni(const std::string& path) {
    (void)ProfileFlush(path);
}

} // namespace dbs

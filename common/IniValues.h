#pragma once
// Texts, integers and booleans in INI files, as the suite stores them.

#include "platform/ProfileFile.h"

#include <string>
#include <vector>

namespace dbs {

// The values of one INI file, read once. A missing file, section or key gives the default; a
// file that exists and cannot be read is an error of Read, never a file of defaults.
class IniFileValues {
public:
    // 0, also for a missing file, or the system's error code; every value is then its default.
    [[nodiscard]] int Read(const std::string& path);
    [[nodiscard]] std::string Text(const std::string& section, const std::string& key) const;
    [[nodiscard]] int Int(const std::string& section, const std::string& key, int fallback) const;
    [[nodiscard]] bool Bool(const std::string& section, const std::string& key) const;

private:
    std::string bytes_;
};

// Values of INI files whose failure only costs a default: a file that cannot be read gives
// the defaults too. Writing gives 0, or the system's error code of the failed write.
[[nodiscard]] std::string ReadIniText(const std::string& path, const std::string& section,
                                      const std::string& key);
[[nodiscard]] int ReadIniInt(const std::string& path, const std::string& section,
                             const std::string& key, int fallback);
[[nodiscard]] bool ReadIniBool(const std::string& path, const std::string& section,
                               const std::string& key);
[[nodiscard]] int WriteIniText(const std::string& path, const std::string& section,
                               const std::string& key, const std::string& value);
[[nodiscard]] int WriteIniInt(const std::string& path, const std::string& section,
                              const std::string& key, int value);
[[nodiscard]] int WriteIniBool(const std::string& path, const std::string& section,
                               const std::string& key, bool value);
// How a boolean stands in an INI file: "1" or "0".
[[nodiscard]] std::string IniBoolText(bool value);
// Sets every key of entries in section in one replacement of the file, so that the file is
// wholly old or wholly new, and on disk when it returns. 0, or the system's error code.
[[nodiscard]] int WriteIniEntries(const std::string& path, const std::string& section,
                                  const std::vector<ProfileEntry>& entries);
// After the last write to a file: everything on disk. Nothing to report.
void FlushIni(const std::string& path);

} // namespace dbs

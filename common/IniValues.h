#pragma once
// Texts, integers and booleans in INI files, as the suite stores them.

#include "platform/ProfileFile.h"

#include <string>
#include <vector>

namespace dbs {

// Values of INI files. Reading cannot fail: a missing file, section or key gives the default.
// Writing gives 0, or the system's error code of the failed write.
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

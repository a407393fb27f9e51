#pragma once
// Where the administrators' guide lies and which of its sections explains a message: what the
// help buttons open, the same in every front end.

#include <optional>
#include <string>
#include <vector>

namespace dbs {

// The guide's file name, the same in every package.
inline constexpr const char* kGuideFileName = "dbsettings-navod.html";

// The guide for a program in programDir: beside it (the archives, the MSI) or, for a program in
// a bin folder, in share/doc/dbsettings beside that folder (the Debian package); nothing when
// neither file exists.
[[nodiscard]] std::optional<std::string> GuideFileFor(const std::string& programDir);

// The id of the guide's section that explains the message text (Windows-1250), that of the
// table of the window's messages for any other text.
[[nodiscard]] std::string GuideSectionOf(const std::string& messageText);

// Every section id that GuideSectionOf can give.
[[nodiscard]] std::vector<std::string> GuideSections();

} // namespace dbs

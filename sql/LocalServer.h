#pragma once
// The local MySQL server installation: found from the server's service entry (on Linux its
// systemd unit) and its option file, and its server program started when a first connection
// attempt fails.

#include "platform/Paths.h"
#include "sql/ResultCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dbs {

struct TLokalniSQLServer {
    // Base directory of the installation, without a trailing separator.
    std::string BaseDir;
    // Full path of the server program; empty when none was found.
    std::string ServerExe;
    // Full path of the mysqldump program; empty when none was found.
    std::string DumpExe;
    // Full path of the server's option file; empty when none was found.
    std::string IniPath;
    // Data directory named by the option file; empty when it names none that exists.
    std::string DataDir;
    // Port named by the option file; 0 when it names none.
    std::int32_t ServerPort = 0;
};

// Fills every member of server afresh from the service entry and the file system. A missing
// installation is no failure: the members stay empty.
void LocalServerFind(TLokalniSQLServer& server);
// LocalServerFind, then the server program's path.
[[nodiscard]] std::string LocalServerProgramPath(TLokalniSQLServer& server);
// Looks the installation up and asks for the start of its server (on Linux the service
// manager starts the unit that the lookup found), without waiting for the server. 0 the start
// was requested; 1 no server program (msg " - not exist..."); 3 the start could not be
// requested (msg " - not execute..."). msg is written on 1 and 3 only.
[[nodiscard]] ServerStartCode LocalServerStart(TLokalniSQLServer& server, std::string& msg);

// The service's image path; empty when no installation is known.
[[nodiscard]] std::string LocalServerImagePath();
// The system directory of the server's option file, without a trailing separator.
[[nodiscard]] std::string WindowsDirectory();

// The steps of the lookup that only work on texts.

// The program part of an image path: between its first two double quotes when it has one
// (empty when the second is missing), else the whole image path.
[[nodiscard]] std::string ImageProgramPath(const std::string& imagePath);
// Where the server program may lie, in the order tried: the path itself, with the program
// suffix of the style, and that name in the parent folder. Linux programs have no suffix, so
// there the first two are one.
[[nodiscard]] std::vector<std::string> ServerProgramCandidates(const std::string& programPath,
                                                               PathStyle style = kNativePathStyle);
// Where the option file may lie, in the order tried: the program's folder, its parent, the
// system directory.
[[nodiscard]] std::vector<std::string> OptionFileCandidates(const std::string& programFolder,
                                                            const std::string& systemDirectory,
                                                            PathStyle style = kNativePathStyle);
// The highest folder above the server program whose full path still holds "MYSQL" in any
// case; the program's own folder when its path has none.
[[nodiscard]] std::string BaseDirectoryOf(const std::string& serverExe,
                                          PathStyle style = kNativePathStyle);
// The file names of an installation: mysqldump and the option file.
[[nodiscard]] std::string DumpProgramName(PathStyle style = kNativePathStyle);
[[nodiscard]] std::string OptionFileName(PathStyle style = kNativePathStyle);

} // namespace dbs

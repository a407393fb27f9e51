/*
 * Works out where a local server is installed, starting from the image path of its service.
 * Text-only steps turn that path into ordered candidate lists, and the lookup keeps the first
 * candidate that exists on disk. The option file found this way then refines the result with its
 * directories and port. A start request runs the whole lookup again first, so it overwrites the
 * caller's record and relies on nothing found earlier.
 */
#include "sql/LocalServer.h"

#include "common/IniValues.h"
#include "common/IntegerRule.h"
#include "common/TextRoutines.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ServiceImagePath.h"
#include "platform/ServiceStart.h"

#include <algorithm>

namespace dbs {

namespace {

std::string ProgramSuffix(PathStyle style) {
    return style == PathStyle::Windows ? ".exe" : "";
}

// List order is priority: the first path that exists wins, and an empty string means that none
// does.
std::string FirstExisting(const std::vector<std::string>& candidates) {
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const std::string& path) { return FileExists(path); });
    return found != candidates.end() ? *found : std::string();
}

// A directory named by the option file, when it names one that exists.
std::string ExistingDirectoryValue(const std::string& optionFile, const char* key) {
    const std::string value = ReadIniText(optionFile, "mysqld", key);
    if (value.empty())
        return {};
    // The normalized form is both tested and returned, so callers get exactly the path that was
    // found to exist.
    const std::string path = NormalizePath(value);
    return DirectoryExists(path) ? path : std::string();
}

std::string ProgramMessage(const std::string& program, const char* outcome) {
    return "MySQLd.exe = " + program + outcome;
}

} // namespace

std::string DumpProgramName(PathStyle style) {
    return style == PathStyle::Windows ? "mysqldump.exe" : "mysqldump";
}

std::string OptionFileName(PathStyle style) {
    return style == PathStyle::Windows ? "my.ini" : "my.cnf";
}

std::string ImageProgramPath(const std::string& imagePath) {
    const std::size_t open = imagePath.find('"');
    if (open == std::string::npos)
        return imagePath;
    // The search begins after the opening quote, or it would find that same quote again. Text
    // after the closing quote is dropped: "C:\MySQL\bin\mysqld.exe" --console gives
    // C:\MySQL\bin\mysqld.exe.
    const std::size_t close = imagePath.find('"', open + 1);
    return close == std::string::npos ? std::string()
                                      : imagePath.substr(open + 1, close - open - 1);
}

std::vector<std::string> ServerProgramCandidates(const std::string& programPath, PathStyle style) {
    const std::string folder = DirectoryPart(programPath, style);
    const std::string name = FileNamePart(programPath, style);
    const std::string withSuffix = name + ProgramSuffix(style);
    // For C:\MySQL\bin\mysqld in Windows style the list is C:\MySQL\bin\mysqld,
    // C:\MySQL\bin\mysqld.exe, C:\MySQL\mysqld.exe.
    std::vector<std::string> candidates{JoinPath(folder, name, style)};
    if (withSuffix != name)
        candidates.push_back(JoinPath(folder, withSuffix, style));
    candidates.push_back(JoinPath(DirectoryPart(folder, style), withSuffix, style));
    return candidates;
}

std::vector<std::string> OptionFileCandidates(const std::string& programFolder,
                                              const std::string& systemDirectory, PathStyle style) {
    const std::string name = OptionFileName(style);
    // An option file next to the program or one folder up takes precedence over one in the system
    // directory.
    return {JoinPath(programFolder, name, style),
            JoinPath(DirectoryPart(programFolder, style), name, style),
            JoinPath(systemDirectory, name, style)};
}

std::string BaseDirectoryOf(const std::string& serverExe, PathStyle style) {
    std::string folder = DirectoryPart(serverExe, style);
    std::string base = folder;
    auto holdsMysql = [](const std::string& text) {
        return UpperText(text).find("MYSQL") != std::string::npos;
    };
    // The test looks at the full path, so a bin folder passes through its ancestors' names.
    // C:\Program Files\MySQL\Server\bin climbs to C:\Program Files\MySQL, and stops there because
    // C:\Program Files no longer matches.
    while (holdsMysql(folder)) {
        base = folder;
        const std::string parent = DirectoryPart(folder, style);
        // A folder that is its own parent would otherwise keep the loop running forever.
        if (parent == folder)
            break;
        folder = parent;
    }
    return base;
}

std::string LocalServerImagePath() {
    return ServiceImagePath();
}

std::string WindowsDirectory() {
    std::string directory = ServiceSystemDirectory();
    // The empty check must come first, since back() on an empty string is undefined.
    while (!directory.empty() && directory.back() == DirectorySeparator())
        directory.pop_back();
    return directory;
}

void LocalServerFind(TLokalniSQLServer& server) {
    // Cleared before any early return, so values of a previous lookup cannot survive.
    server = TLokalniSQLServer{};
    const std::string imagePath = LocalServerImagePath();
    if (imagePath.empty())
        return;
    const std::string programPath = ImageProgramPath(NormalizePath(imagePath));
    server.ServerExe = FirstExisting(ServerProgramCandidates(programPath));

    // ServerExe and IniPath are set only to files that exist.
    const std::string programFolder =
        DirectoryPart(!server.ServerExe.empty() ? server.ServerExe : programPath);
    if (const std::string dump = JoinPath(programFolder, DumpProgramName()); FileExists(dump))
        server.DumpExe = dump;
    server.IniPath = FirstExisting(OptionFileCandidates(programFolder, WindowsDirectory()));
    // A guess from the path alone; an existing basedir in the option file replaces it below.
    server.BaseDir = BaseDirectoryOf(server.ServerExe);
    if (server.IniPath.empty())
        return;

    if (std::string baseDir = ExistingDirectoryValue(server.IniPath, "basedir"); !baseDir.empty())
        server.BaseDir = baseDir;
    // Unlike the base directory, this one has no fallback and stays empty without a usable entry.
    server.DataDir = ExistingDirectoryValue(server.IniPath, "datadir");
    server.ServerPort = TextToInt(ReadIniText(server.IniPath, "mysqld", "port"), 0);
}

std::string LocalServerProgramPath(TLokalniSQLServer& server) {
    LocalServerFind(server);
    return server.ServerExe;
}

ServerStartCode LocalServerStart(TLokalniSQLServer& server, std::string& msg) {
    const std::string program = LocalServerProgramPath(server);
    // The path is either empty or existed during the lookup just made, so this mainly catches a
    // server that was not found; the message then shows no path.
    if (!FileExists(program)) {
        msg = ProgramMessage(program, " - not exist...");
        return kServerProgramMissing;
    }
    if (!StartServerService(program)) {
        msg = ProgramMessage(program, " - not execute...");
        return kServerStartRefused;
    }
    return kServerStartRequested;
}

} // namespace dbs

#pragma once
// The suite's path routines were written for Windows paths (backslash, drive colon). They take
// a style so that the same routine serves the native paths and stays testable on Windows
// examples.

#include <string>

namespace dbs {

enum class PathStyle { Windows, Posix };

inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;

// The character that joins a directory and a name.
constexpr char DirectorySeparator(PathStyle style = kNativePathStyle) {
    return style == PathStyle::Windows ? '\\' : '/';
}

// Characters after which a file name begins: on Windows also the colon of a drive.
constexpr bool IsPathDelimiter(char c, PathStyle style = kNativePathStyle) {
    return style == PathStyle::Windows ? (c == '\\' || c == ':') : c == '/';
}

// Position of the last delimiter of path; npos when it holds none.
inline std::size_t LastPathDelimiter(const std::string& path, PathStyle style = kNativePathStyle) {
    return path.find_last_of(style == PathStyle::Windows ? "\\:" : "/");
}

// What follows the last delimiter; the whole path when there is none.
inline std::string FileNamePart(const std::string& path, PathStyle style = kNativePathStyle) {
    const std::size_t last = LastPathDelimiter(path, style);
    return last == std::string::npos ? path : path.substr(last + 1);
}

// One separator between directory and name, whatever the directory ends with.
inline std::string JoinPath(const std::string& directory, const std::string& name,
                            PathStyle style = kNativePathStyle) {
    return directory + DirectorySeparator(style) + name;
}

} // namespace dbs

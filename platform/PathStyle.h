#pragma once
// The suite's path routines were written for Windows paths (backslash, drive colon). They take
// a style so that the same routine serves the native paths and stays testable on Windows
// examples.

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

} // namespace dbs

#pragma once
// Path texts, the one home for taking paths apart and putting them together. The suite's
// routines were written for Windows paths (backslash, drive colon); each takes a style, so
// that the same routine serves the native paths and stays testable on Windows examples.
// Nothing here asks the operating system.
//
// Roots: a directory part never loses a root. C:\setup.exe has the directory C:\ by
// DirectoryPart (the local server lookup goes on from it to a parent) but C: by FileDirectory
// (the suite's own routine, whose result is always joined with a separator again, so C: and
// C:\name stay well formed). On the native style the root / keeps its separator in both.

#include <string>

namespace dbs {

enum class PathStyle { Windows, Posix };

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// The character that joins a directory and a name.
constexpr char DirectorySeparator(PathStyle style = kNativePathStyle) {
    return style == PathStyle::Windows ? '\\' : '/';
}

// Characters after which a file name begins: on Windows also the colon of a drive.
constexpr bool IsPathDelimiter(char c, PathStyle style = kNativePathStyle) {
    return style == PathStyle::Windows ? (c == '\\' || c == ':') : c == '/';
}

// Position of the last delimiter of path; npos when it holds none.
[[nodiscard]] std::size_t LastPathDelimiter(const std::string& path,
                                            PathStyle style = kNativePathStyle);

// What follows the last delimiter; the whole path when there is none.
[[nodiscard]] std::string FileNamePart(const std::string& path, PathStyle style = kNativePathStyle);

// directory, one separator, name. The directory is taken as it is: a directory that ends with
// a separator gets a second one.
[[nodiscard]] std::string JoinPath(const std::string& directory, const std::string& name,
                                   PathStyle style = kNativePathStyle);

// name in the directory of path: path up to and including its last delimiter, then name; a
// path without a delimiter gives name alone.
[[nodiscard]] std::string SiblingPath(const std::string& path, const std::string& name,
                                      PathStyle style = kNativePathStyle);

// The file name of path without its extension. The extension (from the name's last ".") is
// searched from the left, not anchored at the end: a.b.b gives a, .ini gives the empty text.
[[nodiscard]] std::string FileBaseName(const std::string& path, PathStyle style = kNativePathStyle);

// The directory of path without the separator before the name; a root's own separator goes
// too (C:\setup.exe gives C:), and a path without a delimiter gives the empty text.
[[nodiscard]] std::string FileDirectory(const std::string& path,
                                        PathStyle style = kNativePathStyle);

// The directory of a path: C:\mysql\bin\mysqld.exe gives C:\mysql\bin, C:\mysql gives the
// drive root C:\, which gives itself, and a bare name gives the empty text.
[[nodiscard]] std::string DirectoryPart(const std::string& path,
                                        PathStyle style = kNativePathStyle);

// The path with the extension of its name replaced by extension (given with or without the
// leading full stop); the name is cut where its extension first occurs, so a.log.log gives a.
[[nodiscard]] std::string ChangeExtension(const std::string& path, const std::string& extension,
                                          PathStyle style = kNativePathStyle);

// Every occurrence of oldText replaced by newText; text unchanged when oldText is empty,
// does not occur, or occurs in newText (the replacing would never end).
[[nodiscard]] std::string ReplaceAll(const std::string& text, const std::string& oldText,
                                     const std::string& newText);

// The other style's separators turned into the style's own, then trailing separators
// removed: a text of separators only becomes empty.
[[nodiscard]] std::string NormalizePath(const std::string& text,
                                        PathStyle style = kNativePathStyle);

} // namespace dbs

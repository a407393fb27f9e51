#pragma once
// What dbsettings-cli says: Windows-1250 texts written out in UTF-8, the suite's lone
// carriage returns as line feeds.

#include <iosfwd>
#include <optional>
#include <string>

namespace dbs {

// The exit codes of dbsettings-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitConnectionFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFile = 3;

// "text", as messages name files, keys and values.
[[nodiscard]] std::string Quoted(const std::string& text);

// text and a line end on out.
void PrintLine(std::ostream& out, const std::string& text);

// Writes out what standard output still holds: 0, or the system's error when it could not be
// written (a full disk or a failing device behind a redirection).
[[nodiscard]] int FlushStandardOutput();

// The first line of standard input without its line end (LF or CR LF), in Windows-1250;
// nullopt when it holds no line at all, or when it could not be read (error gets the system's
// error code, else 0). convertible is false when the line holds a character that Windows-1250
// cannot hold.
[[nodiscard]] std::optional<std::string> ReadFirstLine(bool& convertible, int& error);

// What a file's error happened in, so that a read is never called a write.
enum class FileUse { Read, Write };

// The system's text for an error code (on Windows with the Windows error code), or the password
// file's own number; for a read refused with kFileInUse, that another program has the file open;
// for kNotRegularFile, that the path names a pipe or a device.
[[nodiscard]] std::string ErrorText(int error, FileUse use);

} // namespace dbs

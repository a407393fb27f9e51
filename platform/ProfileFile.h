#pragma once
// GetPrivateProfileStringA and WritePrivateProfileStringA on INI files, with the rules of
// platform/ProfileText.h. Paths are Windows-1250 texts.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dbs {

// The suite reads every value into a buffer of this many bytes, its terminating zero included.
inline constexpr std::size_t kProfileBufferSize = 2048;

// The bytes of the INI file at path as its values are read: a missing file (or a missing
// folder on its way) reads as empty, so that every value takes its default. A file that exists
// and cannot be read is the system's error code, never empty bytes: EISDIR for a directory,
// kNotRegularFile for a FIFO or a device (never opened). 0, or that code.
[[nodiscard]] int ReadProfileFile(const std::string& path, std::string& bytes);

// The value of key in section of the INI file's bytes, as GetPrivateProfileStringA gives it
// with the empty default into a buffer of kProfileBufferSize bytes: at most 2047 characters,
// and nothing from a zero byte on. The empty text when the section or key is absent.
[[nodiscard]] std::string ProfileValue(const std::string& bytes, const std::string& section,
                                       const std::string& key);

// ProfileValue of the file at path, for files whose failure only costs a default (a server's
// option file): the empty text also when the file cannot be read.
[[nodiscard]] std::string ProfileRead(const std::string& path, const std::string& section,
                                      const std::string& key);

// Sets key to value in section of the file at path, creating the file when it is missing,
// and replaces the file atomically and durably. 0, or the system's error code; EINVAL, with
// nothing written, when the section, key or value holds a carriage return, a line feed or a
// zero byte (it would add lines to the file or be cut off).
[[nodiscard]] int ProfileWrite(const std::string& path, const std::string& section,
                               const std::string& key, const std::string& value);

// A key of a section and the value it gets.
using ProfileEntry = std::pair<std::string, std::string>;

// ProfileWrite of every entry, in their order, in one read-change-write (UpdateFile: under the
// file's lock, so that another instance saving at once keeps its keys too) and one replacement
// of the file: the file is wholly old or wholly new. EINVAL, with nothing written, when any
// name or value could not be written.
[[nodiscard]] int ProfileWriteEntries(const std::string& path, const std::string& section,
                                      const std::vector<ProfileEntry>& entries);

// WritePrivateProfileStringA with null section, key and value: makes sure that everything
// written to the file at path is on disk. 0, or the system's error code.
[[nodiscard]] int ProfileFlush(const std::string& path);

} // namespace dbs

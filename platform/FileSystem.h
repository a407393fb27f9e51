#pragma once
// File system queries. Paths are Windows-1250 texts; the layer turns them into native names.

#include <cstdint>
#include <optional>
#include <string>

namespace dbs {

// An entry that exists and is not a directory (a link counts as what it points to).
[[nodiscard]] bool FileExists(const std::string& path);
[[nodiscard]] bool DirectoryExists(const std::string& path);
// Whether path names a directory, telling a missing one from one that cannot be looked at: 0
// for a directory (a link counts as what it points to), ENOENT when nothing is there, ENOTDIR
// for an entry that is no directory, else the system's error code.
[[nodiscard]] int DirectoryStatus(const std::string& path);
// Any entry, of every kind, dangling links included.
[[nodiscard]] bool EntryExists(const std::string& path);
// Size in bytes of the entry at path, of whatever kind; nullopt when there is none.
[[nodiscard]] std::optional<std::int64_t> EntrySize(const std::string& path);

// path made absolute against the current directory, "." and ".." resolved by the text alone,
// without a separator at its end (a root keeps its own). nullopt when the current directory
// cannot be read or holds a character that Windows-1250 cannot hold.
[[nodiscard]] std::optional<std::string> AbsolutePath(const std::string& path);

// Renames from to to; never replaces an existing entry at to. 0 on success, else the
// system's error code.
[[nodiscard]] int RenameNoReplace(const std::string& from, const std::string& to);

} // namespace dbs

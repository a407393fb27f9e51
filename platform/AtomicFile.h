#pragma once
// Writing a whole file so that it is either the old file or the new one, never anything in
// between, also when the program is killed or the machine stops halfway.

#include <string>
#include <string_view>

namespace dbs {

// Who may read a file that a write creates. An existing file keeps what it has.
enum class NewFileAccess {
    Everyone,  // an ordinary file (the process's umask applies)
    OwnerOnly, // readable and writable by its owner only
};

// Replaces the contents of the file at path by bytes: a temporary file in the same directory
// is written, flushed to disk and renamed over the file. A link is written through to its
// target; an existing file keeps its mode and owner. Fails, leaving everything as it was, when
// the file exists and cannot be written (a file that no one may write counts as read-only,
// whoever writes), when the path names a directory or its directory is missing.
// 0, or the system's error code.
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes,
                                      NewFileAccess access);

// Makes sure that the file at path and its directory entry are on disk.
// 0, or the system's error code.
[[nodiscard]] int SyncFile(const std::string& path);

} // namespace dbs

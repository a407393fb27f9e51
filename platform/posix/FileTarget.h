#pragma once
// The entry that a write of a path replaces, and its directory. Native (UTF-8) names.

#include "platform/posix/Descriptor.h"

#include <string>
#include <sys/stat.h>

namespace dbs {

// The directory part of path; "." for a bare name.
[[nodiscard]] std::string DirectoryOf(const std::string& path);

// Follows links from path to the entry that a write replaces; a missing entry is its own
// target. Under a root (a test's own tree) an absolute link target lies under the root too, as
// systemd reads it, so that nothing leads out to the machine's own files.
// 0, or the system's error code (ELOOP for a circle of links).
[[nodiscard]] int ResolveTarget(std::string path, std::string& target,
                                const std::string& root = {});

// Opens the regular file at path with flags (O_RDONLY or O_RDWR) and gives its fstat. Anything
// else is refused before it is opened, so that a FIFO cannot block and a device is never
// opened: EISDIR for a directory, kNotRegularFile for the rest. Opened without blocking all
// the same, for an entry swapped in between.
[[nodiscard]] int OpenRegular(const std::string& path, int flags, Descriptor& file,
                              struct stat& st);

// Puts the directory's entries (a rename, a new or removed name) on disk.
[[nodiscard]] int SyncDirectory(const std::string& directory);

} // namespace dbs

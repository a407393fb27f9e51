#pragma once
// Writing a whole file so that it is either the old file or the new one, never anything in
// between, also when the program is killed or the machine stops halfway, and so that the file
// stays the file it was: owner, group, mode, ACL, extended attributes and hard links.

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

namespace dbs {

// Who may read and write a file that a write creates; an existing file keeps what it has.
struct NewFileAccess {
    // A new file gets the access of this file where it exists: its group and mode on Linux, its
    // ACL on Windows, so that whoever may read that file may read the new one too. Empty, or
    // missing: what the folder gives new files (the umask on Linux, the inherited ACL on
    // Windows).
    std::string likeFile;
};

// The error code of a file that another program keeps open so that it cannot be replaced (a
// sharing violation on Windows) for longer than a save waits for it.
inline constexpr int kFileInUse = EBUSY;

// The error code of a save that must make a file (the file's lock file, or the file itself)
// in a folder where this user may not make files, although the file may be written.
inline constexpr int kFolderRefusesNewFiles = 10013;
// The error codes of a save whose check after the rename found another file under the name
// (another writer replaced it at once), or the file with other bytes than were written: the
// save happened.
inline constexpr int kSavedButReplaced = 10014;
inline constexpr int kSavedButOtherBytes = 10015;

// Whether a save that gave error happened all the same: only its check afterwards found
// another file or other bytes.
[[nodiscard]] constexpr bool SavedDespite(int error) {
    return error == kSavedButReplaced || error == kSavedButOtherBytes;
}

// What a read-change-write makes of the file's current bytes (empty for a missing file).
using FileChange = std::function<std::string(const std::string& current)>;

// Replaces the contents of the file at path by change(its contents), holding the file's
// exclusive lock (platform/SaveLockProtocol.h) from the read to the end of the write, so that
// two writers at once both keep their changes. A link is written through to its target. When
// change gives the file the bytes it has, nothing is written: the file keeps its inode and
// times, and only a reader's (shared) lock is taken, where the lock file is there.
//
// The new contents go into a temporary file beside the file, flushed to disk and renamed over
// it, carrying the old owner, group, mode, ACL and extended attributes. Where that cannot keep
// the file as it was (several hard links; this user cannot give the old owner, group or an
// attribute; the folder may not be written), the file is written in place after a whole copy
// of the old contents has been put on disk beside it (or in the state folder when the folder
// may not be written); the copy is removed once the file is on disk. A copy that a killed
// writer left behind is taken as the file's contents by the next reader and writer.
//
// Fails, leaving the contents as they were, when the file exists and cannot be written (a
// file that no one may write counts as read-only, whoever writes), when the path names a
// directory (EISDIR) or no regular file (kNotRegularFile), when its directory is missing, when
// another writer holds the lock for more than a few seconds without replacing the file
// (EWOULDBLOCK: a crowd of writers that each save in turn is waited for), or when a write
// goes beyond the file size limit (EFBIG; the limit's signal never ends the program), or when
// another program keeps the file open against replacing for a few seconds (kFileInUse), or when
// the lock file must be made in a folder that does not let this user (kFolderRefusesNewFiles).
// 0, or the system's error code.
[[nodiscard]] int UpdateFile(const std::string& path, const FileChange& change,
                             NewFileAccess access);

// UpdateFile that makes the contents bytes, whatever they were.
[[nodiscard]] int WriteFileAtomically(const std::string& path, std::string_view bytes,
                                      NewFileAccess access);

// Makes sure that the file at path and its directory entry are on disk.
// 0, or the system's error code.
[[nodiscard]] int SyncFile(const std::string& path);

} // namespace dbs

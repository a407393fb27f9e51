#pragma once
// The files that a save makes besides the file it saves, named so that they are recognised:
//
//   <stem>.dbsettings-<tag>.tmp          the new contents, renamed over the file at the end
//   <stem>.dbsettings-<tag>-<inode>.copy the old contents, while the file is written in place;
//                                        whole under this name (renamed to it once on disk)
//
// where <tag> is the computer's name and a random part (NewLeftoverTag). Beside the file the
// stem is "." and the file's name; a copy that cannot go beside the file (its folder is not
// writable) goes to the program's state folder, with the stem made of a hash of the file's
// folder, "-" and its name. They are made only under the file's exclusive lock, so a writer
// that is killed leaves them behind, and whatever the next holder of the lock finds of them
// is dead (platform/SaveLockProtocol.h). Native (UTF-8) names.

#include "platform/posix/Descriptor.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace dbs {

enum class LeftoverKind { Temporary, Copy };

// Where the leftovers of one file go: a folder and the stem of their names.
struct LeftoverPlace {
    std::string folder;
    std::string stem;
    bool makeFolder = false; // the state folder is made when first needed
};

struct Leftover {
    std::string path;
    LeftoverKind kind;
    unsigned long long number; // a copy: the inode of the file it was taken from; else 0
};

[[nodiscard]] LeftoverPlace BesidePlace(const std::string& target);
// The place in the state folder ($XDG_STATE_HOME/dbsettings, by default
// ~/.local/state/dbsettings); empty folder when neither variable says where that is.
[[nodiscard]] LeftoverPlace StatePlace(const std::string& target);

// Creates a new temporary file in place with mode, under a name of its own. 0, or the system's
// error code.
[[nodiscard]] int CreateTemporary(const LeftoverPlace& place, mode_t mode, Descriptor& file,
                                  std::string& path);

// A new name in place for a leftover of kind; number is the inode for a copy.
[[nodiscard]] std::string LeftoverPath(const LeftoverPlace& place, LeftoverKind kind,
                                       unsigned long long number);

// The leftovers of target beside it and in the state folder. Found by a holder of the file's
// lock, every one is a stopped writer's.
[[nodiscard]] std::vector<Leftover> FoundLeftovers(const std::string& target);

} // namespace dbs

#pragma once
// The files that a save makes besides the file it saves, named so that they are recognised:
//
//   <stem>.dbsettings-<pid>-<number>.tmp    the new contents, renamed over the file at the end
//   <stem>.dbsettings-<pid>-<inode>.copy    the old contents, while the file is written in place;
//                                           whole under this name (renamed to it once on disk)
//
// Beside the file the stem is "." and the file's name; a copy that cannot go beside the file
// (its folder is not writable) goes to the program's state folder, with the stem made of a
// hash of the file's folder, "-" and its name. A writer that is killed leaves them behind;
// the next reader or writer that holds the file's lock knows them by the writer's process
// number, which no longer runs. Native (UTF-8) names.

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
    unsigned long long number; // a copy: the inode of the file it was taken from
};

[[nodiscard]] LeftoverPlace BesidePlace(const std::string& target);
// The place in the state folder ($XDG_STATE_HOME/dbsettings, by default
// ~/.local/state/dbsettings); empty folder when neither variable says where that is.
[[nodiscard]] LeftoverPlace StatePlace(const std::string& target);

// Creates a new temporary file of this process in place with mode. 0, or the system's error
// code.
[[nodiscard]] int CreateTemporary(const LeftoverPlace& place, mode_t mode, Descriptor& file,
                                  std::string& path);

// The name in place of a leftover of this process.
[[nodiscard]] std::string LeftoverPath(const LeftoverPlace& place, LeftoverKind kind,
                                       unsigned long long number);

// The leftovers of target beside it and in the state folder whose writer no longer runs
// (this process counts as gone: it holds the file's lock, so none of them is its own work).
[[nodiscard]] std::vector<Leftover> DeadWritersLeftovers(const std::string& target);

} // namespace dbs

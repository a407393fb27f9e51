#pragma once
// The files that a save makes beside the file it saves, named so that they are recognised:
//
//   .<name>.dbsettings-<pid>-<number>.tmp    new contents, or a copy on its way to disk
//   .<name>.dbsettings-<pid>-<index>.copy    the whole old contents of the file with that file
//                                            index, while the file is written in place
//
// A writer that is killed leaves them behind; the next reader or writer that holds the file's
// lock knows them by the writer's process number, which no longer runs.

#include <cstdint>
#include <string>

namespace dbs {

enum class LeftoverKind { Temporary, Copy };

// The lock file of target, ".<name>.dbsettings.lock" beside it: it stays (platform/windows/
// SaveLock.h), and is no leftover.
[[nodiscard]] std::wstring LockFilePath(const std::wstring& target);

// A new name of this process beside target; number is the file index for a copy.
[[nodiscard]] std::wstring LeftoverPath(const std::wstring& target, LeftoverKind kind,
                                        std::uint64_t number);

// The copy of the file with fileIndex at target that a writer who no longer runs left
// behind; empty when there is none.
[[nodiscard]] std::wstring DeadWritersCopy(const std::wstring& target, std::uint64_t fileIndex);

// Removes every leftover of target whose writer no longer runs.
void RemoveDeadWritersLeftovers(const std::wstring& target);

} // namespace dbs

#pragma once
// The files that a save makes beside the file it saves, named so that they are recognised:
//
//   .<name>.dbsettings-<tag>.tmp          new contents, or a copy on its way to disk
//   .<name>.dbsettings-<tag>-<index>.copy the whole old contents of the file with that file
//                                         index, while the file is written in place
//
// where <tag> is the computer's name and a random part (NewLeftoverTag). They are made only
// under the file's exclusive lock, so a writer that is killed leaves them behind, and whatever
// the next holder of the lock finds of them is dead (platform/SaveLockProtocol.h).

#include <cstdint>
#include <string>

namespace dbs {

enum class LeftoverKind { Temporary, Copy };

// The lock file of target, ".<name>.dbsettings.lock" beside it: it stays (platform/windows/
// SaveLock.h), and is no leftover.
[[nodiscard]] std::wstring LockFilePath(const std::wstring& target);

// A new name beside target; number is the file index for a copy.
[[nodiscard]] std::wstring LeftoverPath(const std::wstring& target, LeftoverKind kind,
                                        std::uint64_t number);

// The copy of the file with fileIndex at target that a stopped writer left behind; empty when
// there is none. Only for a holder of the file's lock.
[[nodiscard]] std::wstring FoundCopy(const std::wstring& target, std::uint64_t fileIndex);

// Whether target has any leftover beside it.
[[nodiscard]] bool LeftoversFound(const std::wstring& target);

// Removes every leftover of target. Only for a holder of the file's exclusive lock.
void RemoveLeftovers(const std::wstring& target);

} // namespace dbs

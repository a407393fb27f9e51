#pragma once
// Another program (a backup, a virus scanner) that holds a settings file open without sharing
// it, or locks part of it, does so for moments: reads and writes ask again for a while before
// they fail.

#include <chrono>
#include <functional>

namespace dbs {

// How long a read or a write asks again for a file that another program holds.
inline constexpr std::chrono::milliseconds kInUseWait{5000};

// Runs attempt (0, or an error number) again while it fails with kFileInUse, or also with a
// lock conflict (ERROR_LOCK_VIOLATION) when lockConflicts, for up to kInUseWait. The suite's
// programs keep a file open for moments only, but may open it again at once: short pauses of a
// few milliseconds, with a random part, meet the moments between.
[[nodiscard]] int WhileInUse(const std::function<int()>& attempt, bool lockConflicts = false);

} // namespace dbs

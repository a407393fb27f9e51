#pragma once
// The advisory lock (flock) that instances of the program take on a settings file: shared
// while reading, exclusive around a read-change-write, so that two saves at once both keep
// their keys.

namespace dbs {

// How long a lock is waited for before the attempt fails.
inline constexpr int kLockWaitMilliseconds = 5000;

// Takes LOCK_SH or LOCK_EX on fd, waiting at most kLockWaitMilliseconds. 0; EWOULDBLOCK when
// another holder kept it all that time; or the system's error code.
[[nodiscard]] int LockWithin(int fd, int operation);

} // namespace dbs

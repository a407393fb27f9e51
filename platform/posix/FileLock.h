#pragma once
// The advisory lock (flock) that instances of the program take on a settings file: shared
// while reading, exclusive around a read-change-write, so that two saves at once both keep
// their keys.

#include <chrono>

namespace dbs {

// How long a writer waits for the lock before its save fails.
inline constexpr std::chrono::milliseconds kWriterLockWait{5000};
// How long a reader waits before it reads the file as it is: a save takes milliseconds, and
// start-up reads a file once for every key.
inline constexpr std::chrono::milliseconds kReaderLockWait{1000};

// Takes LOCK_SH or LOCK_EX on fd, waiting at most wait. 0; EWOULDBLOCK when another holder
// kept it all that time; or the system's error code.
[[nodiscard]] int LockWithin(int fd, int operation, std::chrono::milliseconds wait);

} // namespace dbs

#pragma once
// The lock that instances of the program take on a settings file: shared while reading,
// exclusive around a read-change-write, so that two saves at once both keep their keys.
// Windows byte-range locks are binding on every reader and writer, so the lock covers one byte
// far beyond the end of any settings file: other programs still read and write the file.

#include <chrono>
#include <windows.h>

namespace dbs {

// How long a writer waits for the lock before its save fails.
inline constexpr std::chrono::milliseconds kWriterLockWait{5000};
// How long a reader waits before it reads the file as it is.
inline constexpr std::chrono::milliseconds kReaderLockWait{1000};

enum class LockKind { Shared, Exclusive };

// Takes the lock on file, waiting at most wait. 0; EWOULDBLOCK when another holder kept it all
// that time; or the error number.
[[nodiscard]] int LockWithin(HANDLE file, LockKind kind, std::chrono::milliseconds wait);
void Unlock(HANDLE file);

} // namespace dbs

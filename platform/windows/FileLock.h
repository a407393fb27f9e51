#pragma once
// The lock that instances of the program take on a settings file's lock file: shared while
// reading, exclusive around a read-change-write, so that two saves at once both keep their
// keys. It covers one byte far beyond the end of the lock file.

#include <chrono>
#include <functional>
#include <windows.h>

namespace dbs {

// How long a writer waits for the lock, while no other writer finishes a save, before its save
// fails.
inline constexpr std::chrono::milliseconds kWriterLockWait{5000};
// How long a reader waits before it reads the file as it is.
inline constexpr std::chrono::milliseconds kReaderLockWait{1000};

enum class LockKind { Shared, Exclusive };

// Takes the lock on file, asking again after a growing pause with a random part, so that a
// crowd of waiting writers does not ask in step. (A lock request that waits in the system is
// not used: Wine never grants one that had to wait.) It waits at most wait, counted anew each
// time progressed (when given) says that a holder has finished something meanwhile. 0;
// EWOULDBLOCK when the holders kept it all that time; or the error number.
[[nodiscard]] int LockWithin(HANDLE file, LockKind kind, std::chrono::milliseconds wait,
                             const std::function<bool()>& progressed = {});
void Unlock(HANDLE file);

// A pause between half of pause and pause, chosen at random, so that processes that ask again
// for something another holds do not ask in step.
[[nodiscard]] std::chrono::milliseconds JitteredPause(std::chrono::milliseconds pause);

} // namespace dbs

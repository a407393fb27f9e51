#pragma once
// The lock that every writer of a settings file takes, on Linux and on Windows alike, so that
// two saves at once both keep their keys, whichever system and machine they run on:
//
// - The lock lives in a file of its own beside the file, ".<name>.dbsettings.lock", that is
//   never renamed or removed: the settings file itself is replaced by a rename at every save,
//   and a lock on it would go with the old file. The live file is never locked, so that the
//   suite's readers are never refused by a lock (on SMB and CIFS a byte-range lock is
//   mandatory).
// - The lock is one byte at kLockOffset, far beyond the end of the lock file: LockFileEx on
//   Windows, an open-file-description lock (F_OFD_SETLK) on Linux. Wine and Samba's "posix
//   locking" map the Windows locks onto the same POSIX record locks, so a Linux writer and a
//   Windows writer exclude each other on one machine and through a file server.
// - A writer holds the exclusive lock from its read to the end of its write. Readers of this
//   program take it shared when the lock file is there, and never make it; a save that
//   changes nothing reads like a reader and takes no writer's lock.
// - After taking the lock, the holder checks that the lock file's name still names the file it
//   locked; else (the lock file was removed and made anew) it locks again.
// - Whatever a save makes besides the file (a temporary file, a copy of the old contents) it
//   makes only under the exclusive lock, named ".<name>.dbsettings-<computer>-<random>...".
//   So anything of that name that a holder of the lock finds was left by a writer that
//   stopped (killed, or its machine went down): it is removed, or, a copy, taken as the file's
//   contents, whatever machine or process made it.
// - Waiting is polling with a growing pause with a random part (WaitForLock), the same on
//   both systems.
// - Where a file system refuses byte-range locks, both systems save without the lock: the
//   save stays whole and atomic, only two writers at once may then drop each other's keys.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace dbs {

inline constexpr std::uint64_t kLockOffset = std::uint64_t(0x7FFFFFF0) << 32;
inline constexpr std::uint64_t kLockLength = 1;

// How long a writer waits for the lock, while no other writer finishes a save, before its save
// fails.
inline constexpr std::chrono::milliseconds kWriterLockWait{5000};
// How long a reader waits before it reads the file as it is: a save takes milliseconds, and
// start-up reads a file once for every key.
inline constexpr std::chrono::milliseconds kReaderLockWait{1000};

enum class LockKind { Shared, Exclusive };

// What one attempt at a lock gave.
enum class LockAttempt { Taken, Busy, Unsupported, Failed };

// The name of the lock file of the file named name.
[[nodiscard]] std::string LockFileName(const std::string& name);

// The part of a leftover's name after ".<name>.dbsettings-" that makes it this save's own:
// the computer's name and a random part, so that no two writers on any machines meet.
[[nodiscard]] std::string NewLeftoverTag();

// Tries attempt until it is Taken, Unsupported or Failed, asking again after a growing pause
// with a random part, so that a crowd of waiting writers does not ask in step, for at most
// wait, counted anew each time progressed (when given) says that a holder has finished
// something meanwhile. (A lock request that waits in the system is not used: Wine never grants
// one that had to wait, and a blocking fcntl could only be ended by a signal.) Busy when the
// holders kept the lock all that time.
[[nodiscard]] LockAttempt WaitForLock(const std::function<LockAttempt()>& attempt,
                                      std::chrono::milliseconds wait,
                                      const std::function<bool()>& progressed = {});

// A pause between half of pause and pause, chosen at random, so that processes that ask again
// for something another holds do not ask in step.
[[nodiscard]] std::chrono::microseconds JitteredPause(std::chrono::microseconds pause);

} // namespace dbs

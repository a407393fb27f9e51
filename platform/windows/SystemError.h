#pragma once
// The layer's callers and messages take the C library's error numbers (ENOENT, EACCES, ...) on
// every system; a Windows error code is turned into the nearest of them here.

namespace dbs {

// The error number for the Windows error code error (GetLastError).
[[nodiscard]] int ErrnoOf(unsigned long error);
// ErrnoOf(GetLastError()), never 0.
[[nodiscard]] int LastSystemError();

} // namespace dbs

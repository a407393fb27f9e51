#pragma once
// The layer's callers and messages take the C library's error numbers (ENOENT, EACCES, ...) on
// every system; a Windows error code is turned into the nearest of them here.

namespace dbs {

// The error number for the Windows error code error (GetLastError).
[[nodiscard]] int ErrnoOf(unsigned long error);
// ErrnoOf(code), never 0; the thread remembers code behind it, so that the error's text can name
// the Windows code that the user and the system's documentation know (WindowsCodeOf).
[[nodiscard]] int SystemErrorOf(unsigned long code);
// SystemErrorOf(GetLastError()).
[[nodiscard]] int LastSystemError();
// The Windows error code behind the error number error: the one this thread last turned into it,
// else the code that stands for it.
[[nodiscard]] unsigned long WindowsCodeOf(int error);

} // namespace dbs

#pragma once
// Who may read and write a file on Windows: its security descriptor. A save gives the new file
// the old one's, so that replacing a file never changes who may use it.

#include <windows.h>

namespace dbs {

// Gives the file open as to the access rules of the file open as from: its DACL, protected or
// not as it was, and its owner and group where this user may set them. from needs READ_CONTROL,
// to WRITE_DAC (and WRITE_OWNER for the owner). A DACL that to already has is not set again:
// under Wine that keeps the Unix mode of the file as it is. 0, or the system's error code.
[[nodiscard]] int CopyAccess(HANDLE from, HANDLE to);

} // namespace dbs

#pragma once
// What the system says of an error code of this layer (ENOENT, EACCES, kFileInUse, ...), in
// Windows-1250. On Windows the code behind it is the Windows error code that the user and the
// system's documentation know, not the C library's number.

#include <string>

namespace dbs {

// The system's text for error: the C library's message on Linux; on Windows the Windows error
// code and the system's message for it ("32: ...").
[[nodiscard]] std::string SystemErrorText(int error);

// What an error window shows of error beside its own sentence: the number on Linux, as the
// suite shows it; on Windows the Windows error code and the system's message for it.
[[nodiscard]] std::string ErrorNumberText(int error);

} // namespace dbs

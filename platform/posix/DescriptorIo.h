#pragma once
// Whole reads and writes on a file descriptor. 0, or the system's error code.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace dbs {

// Writes all of bytes from offset on, leaving the descriptor's position alone.
[[nodiscard]] int WriteAllAt(int fd, std::string_view bytes, off_t offset);
// The file's bytes from its start, at most as many as its size when the call begins: a file
// that grows meanwhile, or one that claims more than it holds, costs no more memory than that.
[[nodiscard]] int ReadWhole(int fd, std::string& bytes);

} // namespace dbs

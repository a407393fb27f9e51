#pragma once
// What makes a file the same file for its users besides its bytes: owner, group, mode, the
// POSIX ACL (system.posix_acl_access) and the other extended attributes.

#include <sys/stat.h>

namespace dbs {

// Gives the file `to` the identity of the file `from` (whose fstat is old). 0 when `to` now
// has it; kIdentityNotKept when this user cannot give it (not the owner, an attribute that
// cannot be set); or another system error code.
[[nodiscard]] int CopyIdentity(int from, const struct stat& old, int to);

// Not a system error code: the identity cannot be copied by this user.
inline constexpr int kIdentityNotKept = -1;

} // namespace dbs

#pragma once
// Running a piece of a test in a child process: as another user, under limits, or where it
// might hang or be killed.

#include <functional>
#include <sys/types.h>

namespace dbs::test {

// The uid and gid of the unprivileged user `nobody`.
inline constexpr uid_t kNobody = 65534;

// Runs body in a child process and gives back its exit status (what body returned). A child
// that ends by a signal gives 1000 + the signal; one that is still running after seconds is
// killed and gives -1.
int RunInChild(const std::function<int()>& body, int seconds = 60);

// In a child: becomes the user uid with the one group gid when running as root (a test that
// CI runs as root still tests an unprivileged writer). False when that fails.
bool BecomeUser(uid_t uid, gid_t gid);

// In a child: caps its address space at 1 GiB, so that a read that grew without bound ends the
// child instead of taking the machine's memory. False when that fails. Under AddressSanitizer
// or ThreadSanitizer it sets no cap: the sanitizer keeps terabytes of address space for its shadow
// and would fail its own mappings, and the plain build's run of the same test carries the cap.
bool CapMemory();

} // namespace dbs::test

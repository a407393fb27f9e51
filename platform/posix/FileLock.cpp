#include "platform/posix/FileLock.h"

#include "platform/posix/Descriptor.h"

#include <chrono>
#include <sys/file.h>
#include <thread>

namespace dbs {

int LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    // Polled rather than waited for in the kernel: a blocking flock could only be ended by a
    // signal, and a save is short, so a few milliseconds between tries cost nothing.
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // A file system without locks (some network and user-space ones) still gets its saves,
        // as it did before locks were taken.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
            return 0;
        if (errno != EWOULDBLOCK)
            return LastError();
        if (Clock::now() >= deadline)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace dbs

#include "platform/posix/FileLock.h"

#include "platform/posix/Descriptor.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace dbs {

namespace {

constexpr std::chrono::microseconds kLongestPause{32000};

} // namespace

int LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    // Polled rather than waited for in the kernel: a blocking flock could only be ended by a
    // signal. A save is short, so the first tries come quickly; then the pause grows, with a
    // random part, so that hundreds of waiters on one file neither take the processor from
    // the writer that holds it nor try in step.
    thread_local std::minstd_rand random(
        static_cast<std::uint_fast32_t>(::getpid() ^ Clock::now().time_since_epoch().count()));
    std::chrono::microseconds pause{500};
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
        std::uniform_int_distribution<long> jitter(0, pause.count());
        std::this_thread::sleep_for(pause / 2 + std::chrono::microseconds(jitter(random)));
        pause = std::min(pause * 2, kLongestPause);
    }
}

} // namespace dbs

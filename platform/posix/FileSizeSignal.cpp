#include "platform/posix/FileSizeSignal.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>

namespace dbs {

namespace {

sigset_t FileSizeSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    return set;
}

} // namespace

FileSizeSignalBlock::FileSizeSignalBlock() {
    const sigset_t set = FileSizeSignalSet();
    if (::pthread_sigmask(SIG_BLOCK, &set, &previous_) != 0)
        return;
    // A caller that blocks it already keeps whatever is pending for itself.
    blocked_ = sigismember(&previous_, SIGXFSZ) == 0;
}

FileSizeSignalBlock::~FileSizeSignalBlock() {
    if (!blocked_)
        return;
    const sigset_t set = FileSizeSignalSet();
    const timespec now{0, 0};
    // The write that raised it has already failed with EFBIG and been reported.
    while (::sigtimedwait(&set, nullptr, &now) == SIGXFSZ || errno == EINTR) {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace dbs

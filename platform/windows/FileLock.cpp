#include "platform/windows/FileLock.h"

#include "platform/windows/SystemError.h"

#include <cerrno>
#include <thread>

namespace dbs {

namespace {

constexpr DWORD kLockOffsetHigh = 0x7FFFFFF0;

OVERLAPPED LockPlace() {
    OVERLAPPED place{};
    place.OffsetHigh = kLockOffsetHigh;
    return place;
}

} // namespace

int LockWithin(HANDLE file, LockKind kind, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (kind == LockKind::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    for (;;) {
        OVERLAPPED place = LockPlace();
        if (::LockFileEx(file, flags, 0, 1, 0, &place) != 0)
            return 0;
        if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING)
            return LastSystemError();
        if (std::chrono::steady_clock::now() >= end)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Unlock(HANDLE file) {
    OVERLAPPED place = LockPlace();
    (void)::UnlockFileEx(file, 0, 1, 0, &place);
}

} // namespace dbs

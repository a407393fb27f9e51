/*
 * Takes and releases a shared or exclusive lock on an open file, with a limit on the waiting.
 * LockWithin tries without blocking and sleeps between tries for a growing, randomly varied pause.
 * Unlock must name the same byte range as the lock did, so both get it from LockPlace.
 */
#include "platform/windows/FileLock.h"

#include "platform/windows/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <thread>

namespace dbs {

namespace {

// Windows enforces byte locks against reads and writes, so the locked byte lies far beyond any
// real contents, which stay accessible to others.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFF0;
constexpr std::chrono::milliseconds kLongestPause{50};
// However often holders finish their saves, a writer waits no longer than this in all.
constexpr std::chrono::minutes kLongestCrowdWait{10};

OVERLAPPED LockPlace() {
    OVERLAPPED place{};
    place.OffsetHigh = kLockOffsetHigh;
    return place;
}

} // namespace

int LockWithin(HANDLE file, LockKind kind, std::chrono::milliseconds wait,
               const std::function<bool()>& progressed) {
    const auto start = std::chrono::steady_clock::now();
    auto end = start + wait;
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (kind == LockKind::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    std::chrono::milliseconds pause{1};
    for (;;) {
        OVERLAPPED place = LockPlace();
        if (::LockFileEx(file, flags, 0, 1, 0, &place) != 0)
            return 0;
        if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING)
            return LastSystemError();
        const auto now = std::chrono::steady_clock::now();
        // Each sign of progress restarts the wait: with a wait of 5 s and progress seen at 3 s,
        // the end moves to 8 s. After the crowd limit the end stays where it is.
        if (progressed && progressed() && now < start + kLongestCrowdWait)
            end = now + wait;
        if (now >= end)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(JitteredPause(pause));
        pause = std::min(pause * 2, kLongestPause);
    }
}

std::chrono::milliseconds JitteredPause(std::chrono::milliseconds pause) {
    // The seed mixes process and thread, so that waiters do not retry in step.
    thread_local std::minstd_rand random(
        static_cast<unsigned>(::GetCurrentProcessId() * 7919u + ::GetCurrentThreadId()));
    std::uniform_int_distribution<long long> part(0, pause.count());
    // The result lies between half the pause and the whole: 50 ms gives 25 to 50 ms.
    return pause / 2 + std::chrono::milliseconds(part(random) / 2);
}

void Unlock(HANDLE file) {
    OVERLAPPED place = LockPlace();
    (void)::UnlockFileEx(file, 0, 1, 0, &place);
}

} // namespace dbs

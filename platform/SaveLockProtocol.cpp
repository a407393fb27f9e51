/*
 * Supplies the names and the waiting that save locking rests on. WaitForLock polls a caller's
 * attempt and sleeps between tries for a time that JitteredPause draws. The same per-thread random
 * generator gives NewLeftoverTag its random part, so neither needs a mutex.
 */
#include "platform/SaveLockProtocol.h"

#include "platform/SystemInfo.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>

namespace dbs {

namespace {

constexpr std::chrono::microseconds kFirstPause{500};
constexpr std::chrono::microseconds kLongestPause{32000};
// However often holders finish their saves, a writer waits no longer than this in all.
constexpr std::chrono::minutes kLongestCrowdWait{10};

std::mt19937_64& Random() {
    thread_local std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return random;
}

// Letters, digits and '-' of the computer's name: the same file name on every system.
std::string ComputerTag() {
    // At most 63 characters fit beside the terminating zero; a name that is longer or unreadable
    // ends as "_".
    std::string name = ComputerNameFitting(64).value_or("");
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            c = '_';
    return name.empty() ? std::string("_") : name;
}

} // namespace

std::string LockFileName(const std::string& name) {
    return "." + name + ".dbsettings.lock";
}

std::string NewLeftoverTag() {
    // Sixteen hexadecimal digits, padded with zeros, and the terminating zero.
    char random[17];
    std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(Random()()));
    return ComputerTag() + "-" + random;
}

LockAttempt WaitForLock(const std::function<LockAttempt()>& attempt, std::chrono::milliseconds wait,
                        const std::function<bool()>& progressed) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point end = start + wait;
    std::chrono::microseconds pause = kFirstPause;
    for (;;) {
        // The attempt comes before any look at the clock, so even a wait of zero tries once.
        const LockAttempt result = attempt();
        if (result != LockAttempt::Busy)
            return result;
        const Clock::time_point now = Clock::now();
        // Progress moves the end to a full wait from now, but only during the first ten minutes.
        if (progressed && progressed() && now < start + kLongestCrowdWait)
            end = now + wait;
        if (now >= end)
            return LockAttempt::Busy;
        std::this_thread::sleep_for(JitteredPause(pause));
        // Doubles from 500 microseconds and reaches the cap of 32000 after six rounds.
        pause = std::min(pause * 2, kLongestPause);
    }
}

std::chrono::microseconds JitteredPause(std::chrono::microseconds pause) {
    // For a pause of 500 the part is 0 to 250, so the result lies between 250 and 500.
    std::uniform_int_distribution<long long> part(0, pause.count() / 2);
    return pause / 2 + std::chrono::microseconds(part(Random()));
}

} // namespace dbs

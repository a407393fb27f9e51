#include "sql/OffWindowThread.h"

#include "sql/Progress.h"
#include "sql/SQLUnit.h"

#include <chrono>
#include <thread>

namespace dbs {

namespace {

// Wakes the waiting window thread often enough for the progress window's pointer rule, also
// when no window message comes.
constexpr std::chrono::milliseconds kPointerRule{50};
constexpr std::chrono::microseconds kQuietWait{2000};

} // namespace

bool RunOffWindowThread(const TSQL& record, const std::shared_ptr<ClientCall>& call,
                        bool cancellable) {
    WindowMessages* messages = InstalledWindowMessages();
    if (messages == nullptr) {
        // No message loop on this thread, so no window to serve.
        StartClientCall(call, {})->Wait();
        return true;
    }
    const std::shared_ptr<PendingClientCall> pending =
        StartClientCall(call, [messages] { messages->Wake(); });
    // Most calls answer within a moment, far below what a user notices; only a longer wait
    // needs the window messages served. For that moment this thread stays awake, giving way to
    // any other: a thread put to sleep and woken again costs more than a local server takes to
    // answer a statement.
    const auto quietEnd = std::chrono::steady_clock::now() + kQuietWait;
    while (!pending->Done()) {
        if (std::chrono::steady_clock::now() >= quietEnd)
            break;
        std::this_thread::yield();
    }
    if (pending->Done())
        return true;
    for (;;) {
        // A confirmed cancel wins over a call that ended while the question was up.
        if (cancellable && record.ShowProgress && ProgressCancelRequested()) {
            pending->GiveUp();
            return false;
        }
        if (pending->Done())
            return true;
        ProgressFollowPointer(record);
        const bool progressUp = record.ShowProgress && record.ProgressDepth > 0;
        messages->WaitAndProcess(progressUp, kPointerRule);
    }
}

} // namespace dbs

#include "sql/OffWindowThread.h"

#include "clientlib/mysql.h"
#include "sql/Progress.h"
#include "sql/SQLUnit.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace dbs {

namespace {

// Wakes the waiting window thread often enough for the pointer rule of the progress window,
// also when no window message comes.
constexpr int kPointerRuleMs = 50;

// What the window thread and the worker share; the worker's copy keeps it alive after the
// window thread has given up on the work.
struct Handover {
    std::shared_ptr<OffThreadWork> work;
    ClientLibraryHold hold;
    std::mutex mutex;
    std::condition_variable finished;
    QAbstractEventDispatcher* waiter = nullptr; // null: the waiter blocks on finished
    bool done = false;
    bool abandoned = false;
};

void RunOnWorker(const std::shared_ptr<Handover>& handover) {
    handover->work->Run();
    bool abandoned = false;
    {
        const std::lock_guard lock(handover->mutex);
        handover->done = true;
        abandoned = handover->abandoned;
        // Under the lock: a waiter that gave up cannot have gone away meanwhile.
        if (!abandoned && handover->waiter != nullptr)
            handover->waiter->wakeUp();
        handover->finished.notify_all();
    }
    if (abandoned)
        handover->work->Abandon();
}

bool Done(Handover& handover) {
    const std::lock_guard lock(handover.mutex);
    return handover.done;
}

// Gives the work up. When it has ended already, nothing else will release it: that is done here.
void GiveUp(Handover& handover) {
    bool done = false;
    {
        const std::lock_guard lock(handover.mutex);
        done = handover.done;
        handover.abandoned = true;
    }
    if (done)
        handover.work->Abandon();
}

} // namespace

bool RunOffWindowThread(const TSQL& record, const std::shared_ptr<OffThreadWork>& work,
                        bool cancellable) {
    auto handover = std::make_shared<Handover>();
    handover->work = work;
    handover->waiter = QAbstractEventDispatcher::instance();
    try {
        std::thread(RunOnWorker, handover).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, as it would have without one.
        RunOnWorker(handover);
        return true;
    }

    if (handover->waiter == nullptr) {
        // No event loop on this thread, so no window to serve.
        std::unique_lock lock(handover->mutex);
        handover->finished.wait(lock, [&handover] { return handover->done; });
        return true;
    }
    QTimer pointerRule;
    pointerRule.start(kPointerRuleMs);
    for (;;) {
        // A confirmed cancel wins over work that ended while the question was up.
        if (cancellable && record.ShowProgress && ProgressCancelRequested()) {
            GiveUp(*handover);
            return false;
        }
        if (Done(*handover))
            return true;
        ProgressFollowPointer(record);
        const bool progressUp = record.ShowProgress && record.ProgressDepth > 0;
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents |
            (progressUp ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
    }
}

} // namespace dbs

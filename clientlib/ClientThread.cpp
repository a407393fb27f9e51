#include "clientlib/ClientThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace dbs {

namespace {

class Pending final : public PendingClientCall {
public:
    Pending(std::shared_ptr<ClientCall> call, std::function<void()> wake)
        : call_(std::move(call)), wake_(std::move(wake)) {}

    // On the call's thread.
    void Run() {
        call_->Run();
        bool abandoned = false;
        {
            const std::lock_guard lock(mutex_);
            done_.store(true, std::memory_order_release);
            abandoned = abandoned_;
            // Under the lock: a caller that gave up meanwhile cannot have gone away.
            if (!abandoned && wake_)
                wake_();
            finished_.notify_all();
        }
        if (abandoned)
            call_->Abandon();
    }

    // Without the lock: a caller may ask again and again while the call's thread needs it.
    bool Done() const override { return done_.load(std::memory_order_acquire); }

    void Wait() override {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_.load(); });
    }

    void GiveUp() override {
        bool done = false;
        {
            const std::lock_guard lock(mutex_);
            done = done_.load();
            abandoned_ = true;
        }
        // Run has ended: nothing on the call's thread will release what it holds.
        if (done)
            call_->Abandon();
    }

private:
    const std::shared_ptr<ClientCall> call_;
    const std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::atomic<bool> done_ = false;
    bool abandoned_ = false;
};

// A thread that runs the calls given to it, one after the other, until it is told to end.
class CallThread {
public:
    CallThread() : thread_([this] { Serve(); }) {}
    ~CallThread() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wakeUp_.notify_all();
        thread_.join();
    }
    CallThread(const CallThread&) = delete;
    CallThread& operator=(const CallThread&) = delete;

    void Give(std::shared_ptr<Pending> call) {
        {
            const std::lock_guard lock(mutex_);
            next_ = std::move(call);
        }
        wakeUp_.notify_all();
    }

private:
    void Serve() {
        for (;;) {
            std::shared_ptr<Pending> call;
            {
                std::unique_lock lock(mutex_);
                wakeUp_.wait(lock, [this] { return next_ != nullptr || ending_; });
                if (next_ == nullptr)
                    return;
                call = std::move(next_);
            }
            call->Run();
        }
    }

    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::shared_ptr<Pending> next_;
    bool ending_ = false;
    std::thread thread_; // last: it starts once the rest is there
};

struct BusyThread {
    std::unique_ptr<CallThread> thread;
    std::shared_ptr<Pending> call;
};

struct Threads {
    std::mutex mutex;
    // The thread for the next call, and the call it was given last.
    BusyThread serving;
    // Threads still busy with a call that was given up; each is ended once its call has.
    std::vector<BusyThread> released;
};

// Never destroyed: it must outlast every caller, to the program's end.
Threads& CurrentThreads() {
    static Threads* threads = new Threads;
    return *threads;
}

} // namespace

std::shared_ptr<PendingClientCall> StartClientCall(std::shared_ptr<ClientCall> call,
                                                   std::function<void()> wake) {
    auto pending = std::make_shared<Pending>(std::move(call), std::move(wake));
    Threads& threads = CurrentThreads();
    const std::lock_guard lock(threads.mutex);
    std::erase_if(threads.released, [](const BusyThread& busy) { return busy.call->Done(); });
    // A thread still busy with a call that was given up serves no other.
    if (threads.serving.call && !threads.serving.call->Done())
        threads.released.push_back(std::move(threads.serving));
    threads.serving.call.reset();
    try {
        if (!threads.serving.thread)
            threads.serving.thread = std::make_unique<CallThread>();
    } catch (const std::system_error&) {
        // No thread to be had: the call runs here, as it would have without one.
        pending->Run();
        return pending;
    }
    threads.serving.call = pending;
    threads.serving.thread->Give(pending);
    return pending;
}

void EndClientThreads() {
    Threads& threads = CurrentThreads();
    const std::lock_guard lock(threads.mutex);
    threads.serving = {};
    threads.released.clear();
}

} // namespace dbs

#pragma once
// The thread on which the client library's calls that wait on a server run, so that the
// caller's own thread stays free. One thread serves call after call, so that the library's
// per-thread state (milliseconds to set up) stays ready; a call that its caller gave up keeps
// its thread until it returns, and the next call gets a fresh one. FreeClientLibrary waits for
// every such thread and ends it before the library goes.

#include <functional>
#include <memory>

namespace dbs {

// Work for that thread. Run makes the blocking calls, on copies of what it needs; Abandon
// releases what Run got hold of once the caller has given the call up.
class ClientCall {
public:
    virtual ~ClientCall() = default;
    virtual void Run() = 0;
    virtual void Abandon() {}
};

// A call under way.
class PendingClientCall {
public:
    virtual ~PendingClientCall() = default;
    [[nodiscard]] virtual bool Done() const = 0;
    // Blocks until the call has ended.
    virtual void Wait() = 0;
    // Nobody waits for the call any more: Abandon follows Run, on the call's thread, or here
    // when Run has ended already.
    virtual void GiveUp() = 0;
};

// Starts call. wake (may be empty) is called on the call's thread when the call has ended,
// unless it was given up. Calls come from one thread at a time.
[[nodiscard]] std::shared_ptr<PendingClientCall> StartClientCall(std::shared_ptr<ClientCall> call,
                                                                 std::function<void()> wake);

// Waits for the calls under way and ends every thread of calls.
void EndClientThreads();

} // namespace dbs

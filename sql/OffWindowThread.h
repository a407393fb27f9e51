#pragma once
// The blocking calls of the client library run on a thread of their own, so that the window
// thread never waits on the server: windows repaint and "&Storno" answers while it is waited for.

#include <memory>

namespace dbs {

struct TSQL;

// Work for another thread. Run makes the blocking calls, on copies of what it needs; Abandon
// releases what Run got hold of when nobody waits for it any more (after a cancel). Whichever
// of them runs, the client library stays loaded until it has ended.
class OffThreadWork {
public:
    virtual ~OffThreadWork() = default;
    virtual void Run() = 0;
    virtual void Abandon() {}
};

// Runs work.Run on a thread of its own and returns when it has: true. Meanwhile this thread
// keeps processing its window messages: all of them while a progress level of record is open
// (the progress window has disabled the other windows), else everything but user input, which
// waits as it would for a blocked thread. The progress window's pointer rule keeps applying.
// When cancellable and the user confirms "&Storno" meanwhile, returns false at once; the work
// then ends on its own thread and Abandon follows it there.
[[nodiscard]] bool RunOffWindowThread(const TSQL& record,
                                      const std::shared_ptr<OffThreadWork>& work, bool cancellable);

} // namespace dbs

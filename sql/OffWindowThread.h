#pragma once
// The window thread never waits on the server: the client library's blocking calls run on the
// library's own thread (clientlib/ClientThread.h) while this one keeps serving its windows, so
// that they repaint and "&Storno" answers.

#include "clientlib/ClientThread.h"

#include <memory>

namespace dbs {

struct TSQL;

// Runs call on the client library's thread and returns when it has ended: true. Meanwhile this
// thread keeps processing its window messages: all of them while a progress level of record is
// open (the progress window has disabled the other windows), else everything but user input,
// which waits as it would for a blocked thread; and the progress window's pointer rule keeps
// applying. When cancellable and the user confirms "&Storno" meanwhile, returns false at once:
// the call is given up and its Abandon follows it on its own thread.
[[nodiscard]] bool RunOffWindowThread(const TSQL& record, const std::shared_ptr<ClientCall>& call,
                                      bool cancellable);

} // namespace dbs

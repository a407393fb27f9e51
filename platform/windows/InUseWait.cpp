/*
 * Repeats an attempt while its error says that the file is held, and hands back the last attempt's
 * result, success or not.
 */
#include "platform/windows/InUseWait.h"

#include "platform/AtomicFile.h"
#include "platform/windows/FileLock.h"
#include "platform/windows/SystemError.h"

#include <thread>
#include <windows.h>

namespace dbs {

int WhileInUse(const std::function<int()>& attempt, bool lockConflicts) {
    const auto end = std::chrono::steady_clock::now() + kInUseWait;
    for (;;) {
        const int error = attempt();
        const bool held = error == kFileInUse || (lockConflicts && error != 0 &&
                                                  WindowsCodeOf(error) == ERROR_LOCK_VIOLATION);
        // The time is checked only after an attempt, so there is at least one, and the last may
        // end after the limit.
        if (!held || std::chrono::steady_clock::now() >= end)
            return error;
        std::this_thread::sleep_for(JitteredPause(std::chrono::milliseconds(8)));
    }
}

} // namespace dbs

/*
 * Forks a child for a piece of a test and polls for its end until a deadline, with helpers that
 * the child calls to drop root or cap its memory.
 */
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dbs::test {

int RunInChild(const std::function<int()>& body, int seconds) {
    const pid_t pid = ::fork();
    if (pid < 0)
        return -2;
    // _exit skips the exit handlers and the stdio flush inherited from the parent, so its buffered
    // output is not written twice.
    if (pid == 0)
        ::_exit(body());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool BecomeUser(uid_t uid, gid_t gid) {
    if (::geteuid() != 0)
        return true;
    // Groups go first: after setuid the process lacks the privilege to change them.
    return ::setgroups(1, &gid) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

bool CapMemory() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    const rlimit memory{1L << 30, 1L << 30};
    return ::setrlimit(RLIMIT_AS, &memory) == 0;
#endif
}

} // namespace dbs::test

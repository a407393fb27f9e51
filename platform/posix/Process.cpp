#include "platform/Process.h"

#include "platform/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace dbs {

namespace {

// Everything the child needs is prepared before fork: after fork only async-signal-safe
// calls are made.
struct SpawnPlan {
    std::string program;
    std::vector<std::string> args;
    std::optional<std::string> workingDirectory;
};

std::string Absolute(const std::string& utf8Path) {
    if (!utf8Path.empty() && utf8Path.front() == '/')
        return utf8Path;
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return utf8Path;
    return std::string(cwd) + "/" + utf8Path;
}

[[noreturn]] void ChildFail(int fd, int error) {
    (void)!::write(fd, &error, sizeof error);
    ::_exit(127);
}

// Double fork: the intermediate child starts the grandchild, which leads a session of its
// own, and exits at once, so the started program is adopted by init and never becomes our zombie. A
// close-on-exec pipe carries an exec failure back, so a program that cannot run is reported as
// such.
bool Spawn(const SpawnPlan& plan) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(plan.program.c_str()));
    for (const auto& a : plan.args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            ChildFail(pipeFds[1], errno);
        if (grandchild > 0)
            ::_exit(0);
        if (::setsid() < 0)
            ChildFail(pipeFds[1], errno);
        if (plan.workingDirectory && ::chdir(plan.workingDirectory->c_str()) != 0)
            ChildFail(pipeFds[1], errno);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull < 0)
            ChildFail(pipeFds[1], errno);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        if (devNull > 2)
            ::close(devNull);
        ::execve(argv[0], argv.data(), environ);
        ChildFail(pipeFds[1], errno);
    }

    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(pipeFds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    // Nothing read: the pipe closed on a successful exec.
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool StartDetached(const std::string& commandLine, const std::string& workingDirectory) {
    if (workingDirectory.empty())
        return false;
    const auto words = SplitCommandLine(commandLine);
    if (words.empty() || words.front().empty())
        return false;
    SpawnPlan plan;
    // A relative program is found from our own directory, not from the new working one.
    plan.program = Absolute(ToUtf8(words.front()));
    for (std::size_t i = 1; i < words.size(); ++i)
        plan.args.push_back(ToUtf8(words[i]));
    plan.workingDirectory = ToUtf8(workingDirectory);
    return Spawn(plan);
}

bool RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    std::vector<std::string> words{ToUtf8(program)};
    for (const std::string& argument : arguments)
        words.push_back(ToUtf8(argument));
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    if (::posix_spawn_file_actions_init(&streams) != 0)
        return false;
    for (const int fd : {0, 1, 2})
        ::posix_spawn_file_actions_addopen(&streams, fd, "/dev/null", O_RDWR, 0);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv[0], &streams, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&streams);
    if (error != 0)
        return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace dbs

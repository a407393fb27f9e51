// A program that the tests start in place of the suite's main program: it writes what it
// was given into the file named by DBS_LAUNCH_RECORD, written whole and renamed into place
// so that a reader never sees half of it.
//   line 1: working directory
//   line 2: "session-leader" or "no-session"
//   line 3: "stdin-null" or "stdin-other"; line 4: the same for stdout
//   line 5: the value of DBS_LAUNCH_MARK
//   then one line per argument (argv[1..])

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static bool IsDevNull(int fd) {
    struct stat a {
    }, b{};
    return fstat(fd, &a) == 0 && stat("/dev/null", &b) == 0 && a.st_rdev == b.st_rdev &&
           S_ISCHR(a.st_mode);
}

int main(int argc, char* argv[]) {
    const char* target = std::getenv("DBS_LAUNCH_RECORD");
    if (target == nullptr)
        return 2;
    char cwd[4096] = {};
    if (getcwd(cwd, sizeof cwd) == nullptr)
        return 3;
    std::string text = std::string(cwd) + "\n";
    text += getsid(0) == getpid() ? "session-leader\n" : "no-session\n";
    text += IsDevNull(0) ? "stdin-null\n" : "stdin-other\n";
    text += IsDevNull(1) ? "stdout-null\n" : "stdout-other\n";
    const char* mark = std::getenv("DBS_LAUNCH_MARK");
    text += std::string(mark ? mark : "") + "\n";
    for (int i = 1; i < argc; ++i)
        text += std::string(argv[i]) + "\n";
    const std::string temp = std::string(target) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr)
        return 4;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return std::rename(temp.c_str(), target) == 0 ? 0 : 5;
}

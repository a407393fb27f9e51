#include "platform/AtomicFile.h"

#include "tests/support/Files.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The names in folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process and gives back what it returned (its exit status).
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
}

} // namespace

TEST(WriteFileAtomically, ReplacesTheContentsAndLeavesNothingBehind) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, std::string(100000, 'o'));
    ASSERT_EQ(WriteFileAtomically(path, "new", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    ASSERT_EQ(WriteFileAtomically(path, "", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
}

TEST(WriteFileAtomically, NewFilesGetTheirAccessAndExistingOnesKeepTheirMode) {
    TempFolder folder;
    ASSERT_EQ(WriteFileAtomically(folder.file("a.ini"), "a", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ModeOf(folder.file("a.ini")), 0666 & ~CurrentUmask());
    ASSERT_EQ(WriteFileAtomically(folder.file("DB.dat"), "p", NewFileAccess::OwnerOnly), 0);
    EXPECT_EQ(ModeOf(folder.file("DB.dat")), 0600u);

    WriteBytes(folder.file("kept"), "old");
    ASSERT_EQ(::chmod(folder.file("kept").c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(folder.file("kept"), "new", NewFileAccess::OwnerOnly), 0);
    EXPECT_EQ(ModeOf(folder.file("kept")), 0640u);
    ASSERT_EQ(::chmod(folder.file("kept").c_str(), 0604), 0);
    ASSERT_EQ(WriteFileAtomically(folder.file("kept"), "newer", NewFileAccess::Everyone), 0);
    EXPECT_EQ(ModeOf(folder.file("kept")), 0604u);
    EXPECT_EQ(ReadBytes(folder.file("kept")), "newer");
}

TEST(WriteFileAtomically, KeepsTheOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    TempFolder folder;
    const std::string path = folder.file("owned");
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new", NewFileAccess::Everyone), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(WriteFileAtomically, WritesThroughLinksToTheirTarget) {
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("real").c_str(), 0755), 0);
    WriteBytes(folder.file("real/DB.ini"), "old");
    ASSERT_EQ(::chmod(folder.file("real/DB.ini").c_str(), 0620), 0);
    // A relative link to a relative link.
    ASSERT_EQ(::symlink("real/DB.ini", folder.file("first").c_str()), 0);
    ASSERT_EQ(::symlink("first", folder.file("second").c_str()), 0);
    ASSERT_EQ(::symlink("real/new.ini", folder.file("dangling").c_str()), 0);

    ASSERT_EQ(WriteFileAtomically(folder.file("second"), "new", NewFileAccess::Everyone), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("second")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("first")));
    EXPECT_EQ(ReadBytes(folder.file("real/DB.ini")), "new");
    EXPECT_EQ(ModeOf(folder.file("real/DB.ini")), 0620u);

    ASSERT_EQ(WriteFileAtomically(folder.file("dangling"), "created", NewFileAccess::OwnerOnly), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("dangling")));
    EXPECT_EQ(ReadBytes(folder.file("real/new.ini")), "created");
    EXPECT_EQ(ModeOf(folder.file("real/new.ini")), 0600u);

    ASSERT_EQ(::symlink("loop", folder.file("loop").c_str()), 0);
    EXPECT_EQ(WriteFileAtomically(folder.file("loop"), "x", NewFileAccess::Everyone), ELOOP);
}

TEST(WriteFileAtomically, FailsAndChangesNothing) {
    TempFolder folder;
    const std::string readOnly = folder.file("readonly.ini");
    WriteBytes(readOnly, "old");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::mkdir(folder.file("dir").c_str(), 0755), 0);
    WriteBytes(folder.file("file"), "x");

    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {folder.file("dir"), EISDIR},
        {folder.file("missing/DB.ini"), ENOENT},
        {folder.file("file/DB.ini"), ENOTDIR},
        {readOnly, EACCES},
        {"", ENOENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteFileAtomically(c.path, "new", NewFileAccess::Everyone), c.error) << c.path;
    EXPECT_EQ(ReadBytes(readOnly), "old");
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"dir", "file", "readonly.ini"}));
}

TEST(WriteFileAtomically, ATemporaryFileThatCannotBeCreatedLeavesTheOldBytes) {
    TempFolder folder;
    const std::string dir = folder.file("locked");
    ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
    const std::string path = dir + "/DB.ini";
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    // The file may be written, its directory not; root writes anywhere, so a child that is
    // nobody tries.
    const int result = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 99;
        return WriteFileAtomically(path, "new", NewFileAccess::Everyone);
    });
    EXPECT_EQ(result, EACCES);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"DB.ini"});
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
}

TEST(WriteFileAtomically, AWriteThatFailsHalfwayLeavesTheOldBytes) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    const std::string old(100000, 'o');
    WriteBytes(path, old);
    // A file size limit stops the write of the temporary file after 4096 bytes.
    const int result = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        return WriteFileAtomically(path, std::string(200000, 'n'), NewFileAccess::Everyone);
    });
    EXPECT_EQ(result, EFBIG);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
}

TEST(WriteFileAtomically, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 20, 'b');
    WriteBytes(path, first);
    // Kills at different moments of an endless series of writes; whatever the moment, the
    // file is one of the two contents, whole.
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i)
                (void)WriteFileAtomically(path, i % 2 ? first : second, NewFileAccess::Everyone);
        }
        ::usleep(useconds_t(500 + round * 1700));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string bytes = ReadBytes(path);
        EXPECT_TRUE(bytes == first || bytes == second)
            << "round " << round << ": " << bytes.size() << " bytes";
    }
}

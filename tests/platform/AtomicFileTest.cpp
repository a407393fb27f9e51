#include "platform/AtomicFile.h"

#include "platform/InputFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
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

// A saved file and the lock file beside it, which stays for the next save.
const std::vector<std::string> kSaved = {".DB.ini.dbsettings.lock", "DB.ini"};

// The file as the program reads it.
std::string ReadAsProgram(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path, bytes), 0) << path;
    return bytes;
}

} // namespace

TEST(WriteFileAtomically, ReplacesTheContentsAndLeavesNothingBehind) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, std::string(100000, 'o'));
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    ASSERT_EQ(WriteFileAtomically(path, "", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(Entries(folder.path()), kSaved);
    // Whoever may write the file may take its lock, whatever the umask.
    EXPECT_EQ(ModeOf(folder.file(".DB.ini.dbsettings.lock")), 0660u);
}

TEST(WriteFileAtomically, NewFilesGetTheirAccessAndExistingOnesKeepTheirMode) {
    TempFolder folder;
    ASSERT_EQ(WriteFileAtomically(folder.file("a.ini"), "a", NewFileAccess{}), 0);
    EXPECT_EQ(ModeOf(folder.file("a.ini")), 0666 & ~CurrentUmask());
    // A file made like another one gets its read and write bits, whatever the umask.
    ASSERT_EQ(::chmod(folder.file("a.ini").c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(folder.file("DB.dat"), "p", NewFileAccess{folder.file("a.ini")}),
              0);
    EXPECT_EQ(ModeOf(folder.file("DB.dat")), 0640u);
    ASSERT_EQ(WriteFileAtomically(folder.file("x.dat"), "p", NewFileAccess{folder.file("none")}),
              0);
    EXPECT_EQ(ModeOf(folder.file("x.dat")), 0666 & ~CurrentUmask());

    WriteBytes(folder.file("kept"), "old");
    ASSERT_EQ(::chmod(folder.file("kept").c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(folder.file("kept"), "new", NewFileAccess{}), 0);
    EXPECT_EQ(ModeOf(folder.file("kept")), 0640u);
    ASSERT_EQ(::chmod(folder.file("kept").c_str(), 0604), 0);
    ASSERT_EQ(WriteFileAtomically(folder.file("kept"), "newer", NewFileAccess{}), 0);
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
    ASSERT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), 0);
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

    ASSERT_EQ(WriteFileAtomically(folder.file("second"), "new", NewFileAccess{}), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("second")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("first")));
    EXPECT_EQ(ReadBytes(folder.file("real/DB.ini")), "new");
    EXPECT_EQ(ModeOf(folder.file("real/DB.ini")), 0620u);

    ASSERT_EQ(WriteFileAtomically(folder.file("dangling"), "created", NewFileAccess{}), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("dangling")));
    EXPECT_EQ(ReadBytes(folder.file("real/new.ini")), "created");
    EXPECT_EQ(ModeOf(folder.file("real/new.ini")), 0666 & ~CurrentUmask());

    ASSERT_EQ(::symlink("loop", folder.file("loop").c_str()), 0);
    EXPECT_EQ(WriteFileAtomically(folder.file("loop"), "x", NewFileAccess{}), ELOOP);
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
        EXPECT_EQ(WriteFileAtomically(c.path, "new", NewFileAccess{}), c.error) << c.path;
    EXPECT_EQ(ReadBytes(readOnly), "old");
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"dir", "file", "readonly.ini"}));
}

// A folder where this user may change the files but make none (a locked-down program folder):
// a save that changes nothing needs nothing there; one that changes something needs the lock
// file, and says so while there is none; once there is one, the file is written in place.
TEST(WriteFileAtomically, AFileInAFolderThatMayNotBeWrittenIsWrittenInPlace) {
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string dir = folder.file("locked");
    const std::string state = folder.file("state");
    ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(state.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
    const std::string path = dir + "/DB.ini";
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const ino_t inode = InodeOf(path);
    // The file may be written, its folder not; root writes anywhere, so a child that is
    // nobody tries. The copy of the old contents goes to the state folder.
    const auto write = [&](const char* stateHome, const std::string& bytes) {
        return RunInChild([&] {
            if (!BecomeUser(kNobody, kNobody))
                return 99;
            ::unsetenv("XDG_STATE_HOME");
            ::setenv("HOME", "/nonexistent", 1);
            if (stateHome != nullptr)
                ::setenv("XDG_STATE_HOME", stateHome, 1);
            const int error = WriteFileAtomically(path, bytes, NewFileAccess{});
            return error == kFolderRefusesNewFiles ? 98 : error;
        });
    };
    EXPECT_EQ(write(state.c_str(), "old"), 0);
    EXPECT_EQ(write(state.c_str(), "new"), 98);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"DB.ini"});
    // The administrator makes the lock file.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    WriteBytes(LockFileOf(path), "");
    ASSERT_EQ(::chmod(LockFileOf(path).c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    // Without a state folder there is no place for the copy: nothing is written.
    EXPECT_NE(write(nullptr, "new"), 0);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(write(state.c_str(), "new"), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(ModeOf(path), 0666u);
    EXPECT_EQ(Entries(dir), kSaved);
    EXPECT_EQ(Entries(state + "/dbsettings"), std::vector<std::string>{});
    EXPECT_EQ(ModeOf(state + "/dbsettings"), 0700u);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
}

TEST(WriteFileAtomically, AWriteBeyondTheFileSizeLimitFailsAndLeavesTheOldBytes) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    const std::string other = folder.file("other name");
    // Renamed, the limit stops the temporary file; in place (a second hard link) it stops the
    // overwrite itself, and the old bytes go back.
    for (const bool linked : {false, true}) {
        const std::string old(linked ? 1000 : 100000, 'o');
        WriteBytes(path, old);
        if (linked) {
            ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        }
        // The child leaves SIGXFSZ as it is: the code under test must keep it from killing.
        const int result = RunInChild([&] {
            const rlimit limit{4096, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 99;
            const int error = WriteFileAtomically(path, std::string(200000, 'n'), NewFileAccess{});
            // The program goes on after the failed write.
            return WriteFileAtomically(path, "small", NewFileAccess{}) == 0 ? error : 98;
        });
        EXPECT_EQ(result, EFBIG) << "linked " << linked;
        EXPECT_EQ(ReadBytes(path), "small");
        EXPECT_EQ(
            Entries(folder.path()),
            linked ? (std::vector<std::string>{".DB.ini.dbsettings.lock", "DB.ini", "other name"})
                   : kSaved);
    }
}

// Leftovers are made only under the exclusive lock, so whatever a holder of it finds was left by
// a writer that stopped, on whichever machine, whatever its process number (another
// computer's, this process's own, one that runs here): all are removed. Another file's stay.
TEST(WriteFileAtomically, RemovesEveryLeftoverFoundUnderTheLock) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "old");
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> left = {
        ".DB.ini.dbsettings-JINYPC-00c0ffee00c0ffee.tmp",
        ".DB.ini.dbsettings-JINYPC-00c0ffee00c0ffee-" + std::to_string(InodeOf(path) + 1) + ".copy",
        ".DB.ini.dbsettings-" + self + "-0.tmp", // named as earlier versions did
        ".DB.ini.dbsettings-1-0.tmp",
        ".other.ini.dbsettings-JINYPC-00c0ffee00c0ffee.tmp",
    };
    for (const auto& name : left)
        WriteBytes(folder.file(name), "left");
    ASSERT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(Entries(folder.path()),
              (std::vector<std::string>{".DB.ini.dbsettings.lock", left[4], "DB.ini"}));
}

TEST(WriteFileAtomically, ACopyLeftByAWriterKilledInPlaceIsTheFilesContents) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=to");
    const std::string copy = folder.file(".DB.ini.dbsettings-JINYPC-0123456789abcdef-" +
                                         std::to_string(InodeOf(path)) + ".copy");
    WriteBytes(copy, "[S]\r\nA=1\r\nB=2\r\n");
    // A copy that was being written when its writer was killed has no copy's name yet.
    WriteBytes(folder.file(".DB.ini.dbsettings-JINYPC-fedcba9876543210.tmp"), "[S");
    EXPECT_EQ(ReadAsProgram(path), "[S]\r\nA=1\r\nB=2\r\n");
    ASSERT_EQ(
        UpdateFile(
            path, [](const std::string& current) { return current + "C=3\r\n"; }, NewFileAccess{}),
        0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\nB=2\r\nC=3\r\n");
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

// Linux cannot refuse the removal of the lock file while a writer holds it: a second writer
// then makes a new one and saves at once. The first finds its lock file gone once it has its
// new contents, takes the new lock and reads again: neither loses its key.
TEST(WriteFileAtomically, ALockFileRemovedDuringASaveLosesNoKey) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=1\r\n");
    int calls = 0;
    const auto change = [&](const std::string& current) {
        // The first call sees whether anything changes, the second holds the writer's lock.
        if (++calls == 2) {
            EXPECT_EQ(::unlink(folder.file(".DB.ini.dbsettings.lock").c_str()), 0);
            EXPECT_EQ(
                UpdateFile(
                    path, [](const std::string& now) { return now + "C=3\r\n"; }, NewFileAccess{}),
                0);
        }
        return current + "B=2\r\n";
    };
    ASSERT_EQ(UpdateFile(path, change, NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=1\r\nC=3\r\nB=2\r\n");
    EXPECT_EQ(Entries(folder.path()), kSaved);
}

TEST(WriteFileAtomically, ALockThatIsNotHadInTimeFailsTheWrite) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "old");
    {
        const LockHolder holder(path, true);
        ASSERT_TRUE(holder.held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), EWOULDBLOCK);
        // A few seconds, not forever.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        // Nor is a reader kept out for good: it reads the file as it is.
        EXPECT_EQ(ReadAsProgram(path), "old");
    }
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess{}), 0);
}

// Kills at different moments of an endless series of writes of two contents: whatever the
// moment, the program reads one of the two, whole, and the next write leaves nothing behind.
// A second hard link sends the writes in place. The password file's leftovers are its
// owner's alone.
TEST(WriteFileAtomically, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    for (const bool linked : {false, true}) {
        TempFolder folder;
        const std::string path = folder.file("DB.dat");
        const std::string first(1 << 20, 'a');
        const std::string second(1 << 20, 'b');
        WriteBytes(path, first);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        if (linked) {
            ASSERT_EQ(::link(path.c_str(), folder.file("other name").c_str()), 0);
        }
        int leftovers = 0;
        for (int round = 0; round < 12; ++round) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                for (int i = 0;; ++i)
                    (void)WriteFileAtomically(path, i % 2 ? first : second, NewFileAccess{});
            }
            ::usleep(useconds_t(500 + round * 4700));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            const std::string bytes = ReadAsProgram(path);
            EXPECT_TRUE(bytes == first || bytes == second)
                << "linked " << linked << ", round " << round << ": " << bytes.size() << " bytes";
            for (const std::string& name : Entries(folder.path()))
                if (name.starts_with(".DB.dat.dbsettings-")) {
                    ++leftovers;
                    EXPECT_EQ(ModeOf(folder.file(name)), 0600u) << name;
                }
        }
        std::cout << (linked ? "in place" : "renamed") << ": " << leftovers
                  << " leftovers seen after 12 kills\n";
        ASSERT_EQ(WriteFileAtomically(path, first, NewFileAccess{}), 0);
        EXPECT_EQ(ReadBytes(path), first);
        EXPECT_EQ(ModeOf(path), 0600u);
        EXPECT_EQ(
            Entries(folder.path()),
            linked ? (std::vector<std::string>{".DB.dat.dbsettings.lock", "DB.dat", "other name"})
                   : (std::vector<std::string>{".DB.dat.dbsettings.lock", "DB.dat"}));
    }
}

// A write of the bytes the file has writes nothing: the file keeps its inode and time, and a
// reader holding the file does not keep the write out. A file that no one may write still
// fails, and a missing file is made.
TEST(WriteFileAtomically, TheSameBytesAreNotWritten) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, "[S]\r\nA=1\r\n");
    // A time from the past, so that any write would show in it.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
    const FileStamp before = StampOf(path);
    // Nor is a lock file made for it.
    EXPECT_EQ(WriteFileAtomically(path, "[S]\r\nA=1\r\n", NewFileAccess{}), 0);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"DB.ini"});
    {
        const LockHolder reader(path, false);
        ASSERT_TRUE(reader.held());
        EXPECT_EQ(UpdateFile(
                      path, [](const std::string& current) { return current; }, NewFileAccess{}),
                  0);
    }
    EXPECT_EQ(StampOf(path), before);

    ASSERT_EQ(WriteFileAtomically(path, "[S]\r\nA=2\r\n", NewFileAccess{}), 0);
    EXPECT_NE(StampOf(path), before);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nA=2\r\n");

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(WriteFileAtomically(path, "[S]\r\nA=2\r\n", NewFileAccess{}), EACCES);
    const std::string empty = folder.file("empty.ini");
    ASSERT_EQ(WriteFileAtomically(empty, "", NewFileAccess{}), 0);
    EXPECT_EQ(ReadBytes(empty), "");
}

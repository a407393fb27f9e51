/*
 * Checks how an installed database server is found and started. A unit file's ExecStart line
 * yields a quoted program path, the folders around that program lead to an option file, and that
 * file supplies the port and directories. The fixture's tests build such a machine as files under
 * a temporary root, then call the lookup or the start, both of which fill the record passed in.
 * The root and the service manager are settings kept outside that record, so they must be set
 * before a call and put back afterwards. The last group passes plain strings to the path steps and
 * needs no files.
 */
#include "sql/LocalServer.h"

#include "platform/Paths.h"
#include "platform/ServiceImagePath.h"
#include "platform/ServiceStart.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LaunchRecord.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// Every test looks at a machine of its own: units, programs and /etc/mysql under a root in a
// temporary folder, so that none ever reads or starts the machine's own server.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override { SetServiceRoot(root_.path()); }
    void TearDown() override { SetServiceRoot(""); }

    // A file under the root, its folders made as needed.
    std::string Put(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
        // The path must begin with a slash, because it is joined to the root without a separator.
        const std::string full = root_.path() + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        WriteBytes(full, bytes);
        ::chmod(full.c_str(), mode);
        // The full path is returned so that a test can compare it with what the lookup reports,
        // which includes the root.
        return full;
    }
    // Mode 0755 makes the stub executable. Tests that need a missing program simply leave this
    // call out.
    std::string Program(const std::string& path) { return Put(path, "#!/bin/sh\n", 0755); }
    // Takes whole lines including the key, so a case can pass ExecStartPre, several ExecStart
    // lines or a continued line. They all land in the [Service] section.
    void Unit(const std::string& execStart,
              const std::string& path = "/lib/systemd/system/mariadb.service") {
        Put(path, "[Unit]\nDescription=MariaDB database server\n\n[Service]\nType=notify\n" +
                      execStart + "\n\n[Install]\nWantedBy=multi-user.target\n");
    }
    std::string Under(const std::string& path) const { return root_.path() + path; }

    TempFolder root_;
};

TEST_F(LocalServerTest, ImagePathFromTheUnitsCommand) {
    struct Case {
        const char* execStart;
        std::string expected; // with <root> for the root
    };
    // The program gains the root and quotes, while arguments keep their text, even paths. Prefix
    // characters such as -@ are dropped, and sh -c and env are looked through to the server they
    // run. A continued line keeps its blanks: one before the backslash, one for the line break and
    // four of indent make the six before --port. An empty ExecStart= does not hide the command
    // after it, and ExecStartPre alone gives nothing.
    const Case cases[] = {
        {"ExecStart=/usr/sbin/mariadbd $MYSQLD_OPTS", "\"<root>/usr/sbin/mariadbd\" $MYSQLD_OPTS"},
        {"ExecStart=/usr/sbin/mariadbd", "\"<root>/usr/sbin/mariadbd\""},
        {"ExecStart = \"/opt/My SQL/bin/mysqld\" --defaults-file=\"/opt/My SQL/my.cnf\"",
         "\"<root>/opt/My SQL/bin/mysqld\" --defaults-file=\"/opt/My SQL/my.cnf\""},
        {"ExecStart=-@/usr/sbin/mysqld mysqld \\\n    --port=3307",
         "\"<root>/usr/sbin/mysqld\" mysqld      --port=3307"},
        {"ExecStart=/bin/sh -c \"umask 007; exec /usr/sbin/mariadbd --basedir=/usr\"",
         "\"<root>/usr/sbin/mariadbd\" --basedir=/usr"},
        {"ExecStart=/usr/bin/env LANG=C /usr/local/mysql/bin/mysqld-debug --x",
         "\"<root>/usr/local/mysql/bin/mysqld-debug\" --x"},
        {"ExecStart=/usr/local/bin/dbserver --x", "\"<root>/usr/local/bin/dbserver\" --x"},
        {"ExecStartPre=/usr/bin/install -d /run/mysqld\nExecStart=\nExecStart=/usr/sbin/mysqld",
         "\"<root>/usr/sbin/mysqld\""},
        {"ExecStartPre=/usr/sbin/mysqld --check", ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same unit file, so no earlier command is left to be found.
        Unit(c.execStart);
        std::string expected = c.expected;
        // The case that expects an empty string has no marker, and replace at npos would throw.
        // The 6 is the length of the marker.
        if (const auto at = expected.find("<root>"); at != std::string::npos)
            expected.replace(at, 6, root_.path());
        EXPECT_EQ(LocalServerImagePath(), expected) << c.execStart;
    }
}

TEST_F(LocalServerTest, UnitOutsideTheServiceSectionOrMissingGivesNothing) {
    EXPECT_EQ(LocalServerImagePath(), "");
    // The command is valid but stands under [Unit], so it must not count.
    Put("/lib/systemd/system/mariadb.service", "[Unit]\nExecStart=/usr/sbin/mariadbd\n");
    EXPECT_EQ(LocalServerImagePath(), "");
}

// Units are only added, so each step shows that the new one outranks those before it. mysqld beats
// mariadb, /run beats /lib for the same name, and mysql in /usr/lib beats mysqld in /run: the name
// is decided before the folder.
TEST_F(LocalServerTest, UnitNamesAndFoldersAreTriedInOrder) {
    Unit("ExecStart=/usr/sbin/mariadbd", "/usr/lib/systemd/system/mariadb.service");
    Unit("ExecStart=/lib-mysqld/mysqld", "/lib/systemd/system/mysqld.service");
    EXPECT_EQ(LocalServerImagePath(), "\"" + Under("/lib-mysqld/mysqld") + "\"");
    Unit("ExecStart=/run-mysqld/mysqld", "/run/systemd/system/mysqld.service");
    EXPECT_EQ(LocalServerImagePath(), "\"" + Under("/run-mysqld/mysqld") + "\"");
    Unit("ExecStart=/usr-mysql/mysqld", "/usr/lib/systemd/system/mysql.service");
    EXPECT_EQ(LocalServerImagePath(), "\"" + Under("/usr-mysql/mysqld") + "\"");
}

TEST_F(LocalServerTest, LinksAreFollowedWithinTheRoot) {
    Unit("ExecStart=/usr/sbin/mariadbd");
    std::filesystem::create_directories(Under("/etc/systemd/system"));
    // An alias as systemctl makes it: an absolute link, read under the root.
    ASSERT_EQ(::symlink("/lib/systemd/system/mariadb.service",
                        Under("/etc/systemd/system/mysql.service").c_str()),
              0);
    // A decoy with the next name in the order. If the link were followed outside the root,
    // mysql.service would not lead to the unit above and this one would be picked instead.
    Unit("ExecStart=/other/mysqld", "/lib/systemd/system/mysqld.service");
    EXPECT_EQ(LocalServerImagePath(), "\"" + Under("/usr/sbin/mariadbd") + "\"");
}

TEST_F(LocalServerTest, NoInstallationLeavesEverythingEmpty) {
    // Filled with stale values, so the checks below prove that the lookup clears every field and
    // does not merely leave a fresh record alone.
    TLokalniSQLServer server{"x", "x", "x", "x", "x", 1};
    LocalServerFind(server);
    EXPECT_EQ(server.BaseDir, "");
    EXPECT_EQ(server.ServerExe, "");
    EXPECT_EQ(server.DumpExe, "");
    EXPECT_EQ(server.IniPath, "");
    EXPECT_EQ(server.DataDir, "");
    EXPECT_EQ(server.ServerPort, 0);

    std::string msg = "untouched";
    EXPECT_EQ(LocalServerStart(server, msg), 1);
    // The program path in the message is empty, which leaves two spaces before the dash.
    EXPECT_EQ(msg, "MySQLd.exe =  - not exist...");
}

TEST_F(LocalServerTest, FindsTheWholeInstallation) {
    // other.cnf is never written; the option file expected below is found from the program's
    // folder.
    Unit("ExecStart=/opt/mysql/bin/mysqld --defaults-file=/opt/mysql/bin/other.cnf");
    const std::string server = Program("/opt/mysql/bin/mysqld");
    const std::string dump = Program("/opt/mysql/bin/mysqldump");
    const std::string options = Put("/opt/mysql/my.cnf", "[mysqld]\nport=3307\n");
    // The two option files differ in port, so 3307 below proves that the values were read from the
    // file reported in IniPath.
    Put("/etc/mysql/my.cnf", "[mysqld]\nport=3308\n");

    TLokalniSQLServer found;
    // Returns the program path and fills the whole record as well.
    EXPECT_EQ(LocalServerProgramPath(found), server);
    EXPECT_EQ(found.ServerExe, server);
    EXPECT_EQ(found.DumpExe, dump);
    EXPECT_EQ(found.IniPath, options); // the parent folder before the system directory
    EXPECT_EQ(found.BaseDir, Under("/opt/mysql"));
    EXPECT_EQ(found.DataDir, "");
    EXPECT_EQ(found.ServerPort, 3307);
}

TEST_F(LocalServerTest, ProgramInTheParentFolder) {
    // The unit names a program in bin, but it exists only one folder up. The base directory then
    // follows the program actually found, not the path in the unit.
    Unit("ExecStart=/opt/db/bin/mariadbd");
    const std::string server = Program("/opt/db/mariadbd");
    TLokalniSQLServer found;
    LocalServerFind(found);
    EXPECT_EQ(found.ServerExe, server);
    EXPECT_EQ(found.BaseDir, Under("/opt/db"));
}

TEST_F(LocalServerTest, MissingProgramStillFindsTheOptionFile) {
    Unit("ExecStart=/usr/sbin/mariadbd");
    const std::string options = Put("/etc/mysql/my.cnf", "[mysqld]\nport = 3310\n");
    TLokalniSQLServer found;
    std::string msg;
    // The start runs the lookup itself, so the record is filled even though the call fails with 1.
    EXPECT_EQ(LocalServerStart(found, msg), 1);
    EXPECT_EQ(msg, "MySQLd.exe =  - not exist...");
    EXPECT_EQ(found.ServerExe, "");
    EXPECT_EQ(found.BaseDir, "");
    EXPECT_EQ(found.IniPath, options);
    EXPECT_EQ(found.ServerPort, 3310);
}

// A FIFO or a device as the option file reads as an empty one, at once.
TEST_F(LocalServerTest, AnOptionFileThatIsNoRegularFileReadsAsEmpty) {
    Unit("ExecStart=/usr/sbin/mariadbd");
    Program("/usr/sbin/mariadbd");
    std::filesystem::create_directories(Under("/etc/mysql"));
    const std::string options = Under("/etc/mysql/my.cnf");
    for (const bool fifo : {true, false}) {
        // The second pass must clear away the FIFO first, since symlink fails on an existing name.
        // On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(options);
        if (fifo) {
            ASSERT_EQ(::mkfifo(options.c_str(), 0644), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/zero", options.c_str()), 0);
        }
        // In a child, so that a read that blocked or grew would end the child, not the test.
        const int result = RunInChild(
            [&] {
                // 99 keeps a failed memory cap apart from a wrong lookup, which returns 1. Without
                // the cap, endless reading from /dev/zero could use up the machine's memory.
                if (!CapMemory())
                    return 99;
                TLokalniSQLServer found;
                LocalServerFind(found);
                // The file still counts as found, so IniPath names it; only its values are
                // missing.
                return found.IniPath == options && found.ServerPort == 0 && found.DataDir.empty()
                           ? 0
                           : 1;
            },
            30);
        EXPECT_EQ(result, 0) << (fifo ? "FIFO" : "/dev/zero");
    }
}

TEST_F(LocalServerTest, OptionFileValuesInTheirForms) {
    Unit("ExecStart=/usr/sbin/mariadbd");
    Program("/usr/sbin/mariadbd");
    // Directories from the option file are accepted only if they exist. This creates /srv as well,
    // while /nowhere stays missing on purpose.
    std::filesystem::create_directories(Under("/srv/db"));
    struct Case {
        std::string options;
        std::string baseDir;
        std::string dataDir;
        std::int32_t port;
    };
    // The base directory expected when the option file gives no usable one: no folder in the
    // program's path names mysql, so it is the program's own folder.
    const std::string climbed = Under("/usr/sbin");
    // Trailing slashes are cut, and sections and keys match in either case. A port may be
    // hexadecimal: 0x0CEA and $CEA are both 12*256 + 14*16 + 10 = 3306. Text that is no number
    // gives 0, but -1 is kept. Of two port lines the first wins, and [client] is ignored. A
    // datadir of / comes out empty, as does a missing folder.
    const Case cases[] = {
        {"[mysqld]\nbasedir=" + Under("/srv/") + "\ndatadir=" + Under("/srv/db//") +
             "\nport=0x0CEA\n",
         Under("/srv"), Under("/srv/db"), 3306},
        {"[MYSQLD]\n BaseDir = \"" + Under("/srv") + "\"\nDATADIR=/\nport=abc\n", Under("/srv"), "",
         0},
        {"[mysqld]\nbasedir=" + Under("/nowhere") + "\ndatadir=" + Under("/nowhere") + "\n",
         climbed, "", 0},
        {"[client]\nport=3309\nbasedir=" + Under("/srv") + "\n[mysqld]\nport=3310\nport=3311\n",
         climbed, "", 3310},
        {"[mysqld]\nport=$CEA\n", climbed, "", 3306},
        {"[mysqld]\nport=-1\n", climbed, "", -1},
        {"[mysqld]\nport=3306 \n", climbed, "", 3306},
    };
    for (const Case& c : cases) {
        Put("/etc/mysql/my.cnf", c.options);
        TLokalniSQLServer found;
        LocalServerFind(found);
        EXPECT_EQ(found.BaseDir, c.baseDir) << c.options;
        EXPECT_EQ(found.DataDir, c.dataDir) << c.options;
        EXPECT_EQ(found.ServerPort, c.port) << c.options;
    }
}

TEST_F(LocalServerTest, OptionFileInTheProgramsFolderComesFirst) {
    Unit("ExecStart=/usr/sbin/mariadbd");
    Program("/usr/sbin/mariadbd");
    // All three files are empty, so existence alone decides which is chosen, not what it holds.
    Put("/etc/mysql/my.cnf", "");
    Put("/usr/my.cnf", "");
    const std::string own = Put("/usr/sbin/my.cnf", "");
    TLokalniSQLServer found;
    LocalServerFind(found);
    EXPECT_EQ(found.IniPath, own);
}

TEST_F(LocalServerTest, StartAsksTheServiceManagerForTheUnitFound) {
    // The recorder stands in for systemctl and writes down its arguments.
    SetServiceManager(LaunchRecorderPath());
    const std::string record = root_.file("record.txt");
    ::setenv("DBS_LAUNCH_RECORD", record.c_str(), 1);
    // The order matters. The first unit stays in place on the second pass, where mysql.service
    // outranks it; the other way round, mysql.service would hide mariadb.service.
    const std::pair<const char*, const char*> units[] = {
        {"/lib/systemd/system/mariadb.service", "mariadb.service"},
        {"/etc/systemd/system/mysql.service", "mysql.service"},
    };
    Program("/usr/sbin/mariadbd");
    for (const auto& [path, name] : units) {
        Unit("ExecStart=/usr/sbin/mariadbd --user=mysql", path);
        ::unlink(record.c_str());
        TLokalniSQLServer found;
        std::string msg = "untouched";
        EXPECT_EQ(LocalServerStart(found, msg), 0) << name;
        EXPECT_EQ(msg, "untouched");
        // Waited for: the request has been made when the start returns.
        const auto asked = WaitForLaunchRecord(record, 0);
        ASSERT_TRUE(asked) << name;
        // Only the unit's name is passed, not its path. With --no-block systemctl queues the job
        // without waiting for the server to come up.
        EXPECT_EQ(asked->arguments, (std::vector<std::string>{"start", "--no-block", name}));
    }
    ::unsetenv("DBS_LAUNCH_RECORD");
    // TearDown resets only the root, so the service manager is put back here.
    SetServiceManager("");
}

TEST_F(LocalServerTest, StartThatCannotBeRequestedFails) {
    Unit("ExecStart=/usr/sbin/mariadbd");
    const std::string program = Program("/usr/sbin/mariadbd");
    // Refused by the service manager; no service manager; and under a root of the test's own
    // never the machine's own service manager.
    const std::string managers[] = {"/bin/false", root_.file("no-such-manager"), ""};
    for (const std::string& manager : managers) {
        SetServiceManager(manager);
        TLokalniSQLServer found;
        std::string msg;
        // The program exists here, so the result is 3 and the message carries its path, unlike the
        // 1 for a missing program.
        EXPECT_EQ(LocalServerStart(found, msg), 3) << manager;
        EXPECT_EQ(msg, "MySQLd.exe = " + program + " - not execute...");
    }
}

TEST_F(LocalServerTest, SystemDirectoryLiesUnderTheRoot) {
    EXPECT_EQ(WindowsDirectory(), Under("/etc/mysql"));
    // Extra slashes at the end of the root must not show up in the joined path.
    SetServiceRoot(root_.path() + "//");
    EXPECT_EQ(WindowsDirectory(), Under("/etc/mysql"));
    SetServiceRoot("");
    EXPECT_EQ(WindowsDirectory(), "/etc/mysql");
}

// The text steps of the lookup, on the Windows examples of the suite.

TEST(LocalServerLookup, ProgramPathFromTheImagePath) {
    const std::string image =
        NormalizePath("\"C:/mysql/bin/mysqld-nt\" --defaults-file=\"C:/mysql/bin/my.ini\" MySQL",
                      PathStyle::Windows);
    // The closing quote ends the program path. Without one the result is empty, and an unquoted
    // command comes back whole, arguments included, which is why the image path has to quote the
    // program.
    EXPECT_EQ(ImageProgramPath(image), "C:\\mysql\\bin\\mysqld-nt");
    EXPECT_EQ(ImageProgramPath("\"C:\\mysql\\bin\\mysqld-nt --console"), "");
    EXPECT_EQ(ImageProgramPath("C:\\mysql\\bin\\mysqld-nt --console"),
              "C:\\mysql\\bin\\mysqld-nt --console");
}

TEST(LocalServerLookup, ProgramCandidatesWithAndWithoutSuffix) {
    using Paths = std::vector<std::string>;
    // Windows tries the path as given, then with .exe, then that name one folder up. Posix adds no
    // suffix, so only two candidates remain.
    EXPECT_EQ(ServerProgramCandidates("C:\\mysql\\bin\\mysqld-nt", PathStyle::Windows),
              (Paths{"C:\\mysql\\bin\\mysqld-nt", "C:\\mysql\\bin\\mysqld-nt.exe",
                     "C:\\mysql\\mysqld-nt.exe"}));
    EXPECT_EQ(ServerProgramCandidates("/usr/sbin/mariadbd", PathStyle::Posix),
              (Paths{"/usr/sbin/mariadbd", "/usr/mariadbd"}));
    EXPECT_EQ(OptionFileCandidates("C:\\mysql\\bin", "C:\\WINDOWS", PathStyle::Windows),
              (Paths{"C:\\mysql\\bin\\my.ini", "C:\\mysql\\my.ini", "C:\\WINDOWS\\my.ini"}));
    // With no system directory the last candidate is still built, as a path from the root of the
    // drive.
    EXPECT_EQ(OptionFileCandidates("C:\\mysql\\bin", "", PathStyle::Windows).back(), "\\my.ini");
    EXPECT_EQ(OptionFileCandidates("/usr/sbin", "/etc/mysql", PathStyle::Posix),
              (Paths{"/usr/sbin/my.cnf", "/usr/my.cnf", "/etc/mysql/my.cnf"}));
}

TEST(LocalServerLookup, BaseDirectoryIsTheHighestFolderNamingMysql) {
    struct Case {
        const char* serverExe;
        PathStyle style;
        const char* expected;
    };
    // Case is ignored and the highest match wins, so MySQL is taken over the MySQL Server 5.0
    // folder inside it. The program's own name does not count: D:\db\bin\mysqld.exe has no
    // matching folder and gives the folder it lies in.
    const Case cases[] = {
        {"C:\\mysql\\bin\\mysqld-nt.exe", PathStyle::Windows, "C:\\mysql"},
        {"C:\\Program Files\\MySQL\\MySQL Server 5.0\\bin\\mysqld.exe", PathStyle::Windows,
         "C:\\Program Files\\MySQL"},
        {"D:\\db\\bin\\mysqld.exe", PathStyle::Windows, "D:\\db\\bin"},
        {"C:\\MySQL\\mysqld.exe", PathStyle::Windows, "C:\\MySQL"},
        {"", PathStyle::Windows, ""},
        {"/opt/mysql/bin/mysqld", PathStyle::Posix, "/opt/mysql"},
        {"/mysql/mysqld", PathStyle::Posix, "/mysql"},
        {"/usr/sbin/mariadbd", PathStyle::Posix, "/usr/sbin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseDirectoryOf(c.serverExe, c.style), c.expected) << c.serverExe;
}

} // namespace

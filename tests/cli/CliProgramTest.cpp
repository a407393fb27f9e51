// dbsettings-cli as a script meets it: no display, its help, show, and its exit codes.

#include "platform/Cp1250Literal.h"
#include "platform/Text.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/Files.h"
#include "tests/support/SuiteFiles.h"

#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// Held in code page 1250, as the password file stores it, while the program prints UTF-8; a search
// of its output therefore needs both forms.
const std::string kPassword = "tajné heslo"_cp;

class CliProgram : public ::testing::Test {
protected:
    void WriteSuite(const std::string& app) { WriteCliSuite(folder_, app, kPassword); }
    CliRun Run(std::vector<std::string> arguments, const std::string& input = {}) {
        return RunCli(std::move(arguments), input);
    }
    TempFolder folder_;
};

TEST_F(CliProgram, LinksNoQtAndRunsWithoutADisplay) {
    // ldd lists the shared libraries that the program would load, those needed indirectly
    // included, so Qt would show up even if another library brought it in.
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QString::fromStdString(kCliProgram)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const std::string libraries = ldd.readAllStandardOutput().toStdString();
    // The same program builds for Windows, where no Qt is at hand.
    EXPECT_EQ(libraries.find("libQt6"), std::string::npos) << libraries;

    // RunCli's environment holds no DISPLAY and no QT_QPA_PLATFORM.
    const CliRun help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.err, "");
    for (const char* listed :
         {"show", "set", "test", "--folder", "--password-stdin", "Host", "User", "Database",
          "MaxSegmentSQL", "MinZip", "Návratové kódy", "  3  soubor nebo složku nešlo přečíst"})
        EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
    EXPECT_EQ(help.out.find('\r'), std::string::npos);

    const CliRun version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Just the beginning is compared, so the test holds for whatever version number follows.
    EXPECT_EQ(version.out.rfind("dbsettings-cli ", 0), 0u) << version.out;
}

TEST_F(CliProgram, ShowPrintsTheSettingsButNeverThePassword) {
    WriteSuite(SuiteFile({"[Ini]", "Bin=1"}));
    const CliRun run = Run({"--folder", folder_.path(), "show"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With Bin=1 the sizes of DB.ini count: "$20000" is hexadecimal and prints as 131072, while
    // 1000 is raised to 65536. The password has 11 characters and shows as 8 stars, so their
    // number does not give away its length.
    EXPECT_EQ(run.out, "Host=db.example\n"
                       "User=účetní\n"
                       "Password=********\n"
                       "Database=sklad\n"
                       "MaxSegmentSQL=131072\n"
                       "MinZip=65536\n"
                       "Aplikační INI soubor: " +
                           folder_.file("dbsettings.ini") +
                           "\n"
                           "Databázový INI soubor: " +
                           folder_.file("DB.ini") +
                           "\n"
                           "Sekce: Databáze\n"
                           "Soubor s heslem: " +
                           folder_.file("DB.dat") + "\n");
    for (const std::string& text : {run.out, run.err}) {
        EXPECT_EQ(text.find(ToUtf8(kPassword)), std::string::npos);
        EXPECT_EQ(text.find(kPassword), std::string::npos);
        // These letters are the same bytes in both encodings, so a password printed in part or
        // with a damaged accent is found as well.
        EXPECT_EQ(text.find("tajn"), std::string::npos);
    }
}

TEST_F(CliProgram, ShowWithoutAPasswordAndWithoutTheSizes) {
    // Passw names a file that does not exist, so the password is empty and shows no stars,
    // although DB.dat is there. Without Bin=1 both sizes print as 65536, whatever DB.ini holds,
    // and a note says that they are not used.
    WriteSuite(SuiteFile({"[Ini]", "Passw=chybí.dat"_cp}));
    const CliRun run = Run({"--folder", folder_.path(), "show"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\nPassword=\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nMaxSegmentSQL=65536\nMinZip=65536\n"), std::string::npos);
    EXPECT_NE(run.out.find("Soubor s heslem: " + folder_.file("chybí.dat") + "\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("Velikosti souborů se nepoužívají"), std::string::npos);
}

TEST_F(CliProgram, WithoutFolderTheProgramsOwnFolderIsRead) {
    WriteSuite(SuiteFile({"[Ini]", "Sekce=Účty"_cp}));
    WriteBytes(folder_.file("DB.ini"), SuiteFile({"[Účty]"_cp, "Host=vlastní"_cp}));
    const std::string copy = folder_.file("dbsettings-cli");
    // The program is copied into the test's folder, which thereby becomes its own folder. Run from
    // where it was built, it would look for the settings there.
    std::filesystem::copy_file(kCliProgram, copy);
    CliInvocation invocation;
    invocation.arguments = {"show"};
    invocation.program = copy;
    const CliRun run = RunCli(invocation);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Host=vlastní\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Sekce: Účty\n"), std::string::npos);
}

TEST_F(CliProgram, AnUnreadablePasswordFileIsAFileError) {
    WriteSuite(SuiteFile({"[Ini]"}));
    // The first 14 bytes of a password file, cut so that its password cannot be read whole.
    const std::string cut = PasswordFileBytes(5, "abcd").substr(0, 14);
    WriteBytes(folder_.file("DB.dat"), cut);
    const CliRun shown = Run({"--folder", folder_.path(), "show"});
    EXPECT_EQ(shown.exitCode, 3);
    EXPECT_NE(shown.err.find(folder_.file("DB.dat")), std::string::npos) << shown.err;
    EXPECT_EQ(shown.out, ""); // no values beside a file that could not be read

    // A password read in part is not written back; a new one from standard input may be.
    const std::string db = ReadBytes(folder_.file("DB.ini"));
    // Changing just the host is refused too, since saving would also write the password back. Both
    // files must keep their bytes, so the refusal has to come before the first write.
    const CliRun refused = Run({"--folder", folder_.path(), "set", "Host=jiný"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.err.find("--password-stdin"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(folder_.file("DB.dat")), cut);
    EXPECT_EQ(ReadBytes(folder_.file("DB.ini")), db);

    const CliRun replaced = Run({"--folder", folder_.path(), "set", "--password-stdin"}, "nové\n");
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    // The new file keeps the key 5 of the cut one. The line end of the input is not part of the
    // password, and its UTF-8 is stored in code page 1250.
    EXPECT_EQ(ReadBytes(folder_.file("DB.dat")), PasswordFileBytes(5, "nové"_cp));
}

TEST_F(CliProgram, AFailedWriteNamesTheFileAndTheSystemsError) {
    // The folder in this path does not exist, so DB.ini can be neither found nor created there.
    // Reading takes it as absent, and the failure comes with the write.
    const std::string missing = folder_.file("chybí") + "/DB.ini";
    WriteSuite(SuiteFile({"[Ini]", "Adresa=" + FromUtf8(missing).value()}));
    const CliRun run = Run({"--folder", folder_.path(), "set", "Database=sklad"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("\"" + missing + "\": No such file or directory"), std::string::npos)
        << run.err;
    // What was written before the failure stays written, as after the window's OK, and is said.
    EXPECT_NE(ReadBytes(folder_.file("dbsettings.ini")).find("Sekce=Databáze"_cp),
              std::string::npos);
    // The files are written in a fixed order: application INI, database INI, password file. The
    // second one fails, so the first already has the new values and the third is not reached,
    // which the message says file by file.
    EXPECT_NE(run.err.find("Nové hodnoty už obsahuje soubor \"" + folder_.file("dbsettings.ini") +
                           "\".\nPůvodní hodnoty zůstaly v souboru \"" + missing +
                           "\".\nPůvodní hodnoty zůstaly v souboru \"" + folder_.file("DB.dat") +
                           "\".\n"),
              std::string::npos)
        << run.err;

    // The same failure as JSON: the lists name the files in the order of writing, and the error
    // does not keep the object from standard output.
    const CliRun json = Run({"--folder", folder_.path(), "set", "--json", "Database=jiná"});
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_NE(json.out.find("\"saved\": false, \"newValuesIn\": [\"" +
                            folder_.file("dbsettings.ini") + "\"], \"oldValuesIn\": [\"" + missing +
                            "\", \"" + folder_.file("DB.dat") + "\"]}"),
              std::string::npos)
        << json.out;
}

// A file that exists and cannot be read (a directory in its place: also for root) is exit 3
// with the file and the system's error: show prints no values, set and test do nothing. Every
// file stays as it was.
TEST_F(CliProgram, AFileThatCannotBeReadIsExitThreeAndNothingElse) {
    // Each round replaces one of the three files with a directory and runs the whole list of
    // commands on that folder.
    const struct {
        const char* file;
        const char* named; // how the message names it
    } files[] = {{"dbsettings.ini", "Aplikační INI soubor"},
                 {"DB.ini", "Databázový INI soubor"},
                 {"DB.dat", "Soubor s heslem"}};
    const std::vector<std::vector<std::string>> commands = {{"show"},
                                                            {"show", "--json"},
                                                            {"set", "Host=jinde"},
                                                            {"set", "--json", "User=jiný"},
                                                            {"set", "--password-stdin"},
                                                            {"test"}};
    for (const auto& [file, named] : files) {
        TempFolder folder;
        WriteCliSuite(folder, SuiteFile({"[Ini]", "Bin=1"}), kPassword);
        std::filesystem::remove(folder.file(file));
        std::filesystem::create_directory(folder.file(file));
        const auto before = Entries(folder.path());
        std::map<std::string, std::string> bytes;
        // The contents of the two other files are kept for comparison; the replaced one is a
        // directory and has no bytes to read.
        for (const char* other : {"dbsettings.ini", "DB.ini", "DB.dat"})
            if (std::string(other) != file)
                bytes[other] = ReadBytes(folder.file(other));
        // Taken by value, because the folder option is put in front of each command and the list
        // itself is constant.
        for (std::vector<std::string> command : commands) {
            SCOPED_TRACE(std::string(file) + ": " + command.back());
            command.insert(command.begin(), {"--folder", folder.path()});
            // Every command gets the input, though just the one with --password-stdin has a use
            // for it.
            const CliRun run = Run(command, "nové\n");
            EXPECT_EQ(run.exitCode, 3) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(std::string(named) + " \"" + folder.file(file) +
                                   "\" nelze přečíst: Is a directory."),
                      std::string::npos)
                << run.err;
            // The entries are compared besides the bytes, so that a new file left in the folder is
            // noticed too.
            EXPECT_EQ(Entries(folder.path()), before);
            for (const auto& [other, held] : bytes)
                EXPECT_EQ(ReadBytes(folder.file(other)), held) << other;
        }
    }
}

// Only a folder that is not there is wrong usage; a folder or standard input that the system
// cannot read is its error, exit 3.
TEST_F(CliProgram, AFolderOrInputThatCannotBeReadIsExitThree) {
    WriteSuite(SuiteFile({"[Ini]"}));
    const std::string loop = folder_.file("kruh");
    // A link to itself cannot be resolved: the system reports an error other than a missing file,
    // and it does so for root as well.
    std::filesystem::create_symlink(loop, loop);
    const CliRun looped = Run({"--folder", loop, "show"});
    EXPECT_EQ(looped.exitCode, 3);
    EXPECT_NE(looped.err.find("Složku \"" + loop + "\" nelze přečíst: "), std::string::npos)
        << looped.err;
    // A path that leads through a regular file cannot name a folder, so it counts as one that does
    // not exist: wrong usage, exit 2.
    const CliRun throughFile = Run({"--folder", folder_.file("DB.ini") + "/x", "show"});
    EXPECT_EQ(throughFile.exitCode, 2);
    EXPECT_NE(throughFile.err.find("neexistuje"), std::string::npos) << throughFile.err;

    std::filesystem::create_directory(folder_.file("vstup"));
    const std::string db = ReadBytes(folder_.file("DB.dat"));
    CliInvocation fromDirectory;
    fromDirectory.arguments = {"--folder", folder_.path(), "set", "--password-stdin"};
    // A directory can be opened for reading, but reading from it fails. The program therefore
    // starts normally and meets the error at its standard input.
    fromDirectory.inputFile = folder_.file("vstup");
    const CliRun unread = RunCli(fromDirectory);
    EXPECT_EQ(unread.exitCode, 3);
    EXPECT_NE(unread.err.find("Standardní vstup s heslem (--password-stdin) nelze přečíst: Is a "
                              "directory. Nic se nezapsalo."),
              std::string::npos)
        << unread.err;
    EXPECT_EQ(ReadBytes(folder_.file("DB.dat")), db);
}

// Typed at a terminal, the password is read without being echoed.
TEST_F(CliProgram, APasswordTypedAtATerminalDoesNotShow) {
    WriteSuite(SuiteFile({"[Ini]"}));
    int terminal = -1;
    // The child gets a new pseudo-terminal as its standard input, output and error, and the parent
    // reads and types at the other end. A pipe, as RunCli uses, has no echo that could be turned
    // off.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    // If the program cannot be started, the child leaves through _exit, so that it does not go on
    // as a second copy of the test and run its destructors and exit handlers.
    if (child == 0) {
        const std::string folder = folder_.path();
        ::execl(kCliProgram.c_str(), "dbsettings-cli", "--folder", folder.c_str(), "set",
                "--password-stdin", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string shown;
    char buffer[256];
    // The prompt comes once the echo is off; then the password is typed.
    while (shown.find("Heslo: ") == std::string::npos) {
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        // Zero or an error here means that the program ended before it asked for the password;
        // what it printed is shown.
        ASSERT_GT(n, 0) << shown;
        shown.append(buffer, std::size_t(n));
    }
    ASSERT_EQ(::write(terminal, "napsane\n", 8), 8);
    // Linux reports an error instead of an end of file once the child's side is closed, so a
    // negative result ends the loop normally. Reading to the end before waitpid also keeps the
    // child from blocking on a full terminal buffer.
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, std::size_t(n));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    // The text holds everything that came back from the terminal, the echo included, so a typed
    // password that had been echoed would be found in it.
    EXPECT_EQ(shown.find("napsane"), std::string::npos) << shown;
    // Ends with the key 1234 that WriteCliSuite gave the file, and without the line end that was
    // typed.
    EXPECT_EQ(ReadBytes(folder_.file("DB.dat")), PasswordFileBytes(1234, "napsane"));
}

TEST_F(CliProgram, WrongUsageIsExitCodeTwo) {
    // In order: no command, an unknown command, an unknown option, an option without its value, a
    // folder that is not there, a value given to show, a password option given to test, and the
    // same option twice.
    const std::vector<std::string> cases[] = {
        {},
        {"smaž"},
        {"--bogus", "show"},
        {"--folder"},
        {"--folder", "/neexistuje/nikde", "show"},
        {"show", "Host=x"},
        {"test", "--password-stdin"},
        {"--folder", "/tmp", "--folder", "/tmp", "show"},
    };
    for (const auto& arguments : cases) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(arguments);
        // The complaint goes to the error output alone, so a script that reads standard output
        // gets nothing it could take for a result.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
}

} // namespace

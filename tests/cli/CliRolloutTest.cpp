// dbsettings-cli as configuration management runs it: a second set with the same values writes
// nothing and says so, --check and --json show what would change, --computer sets another
// workstation's section of a shared file, and a lock held too long is said to be another
// program's write.

#include "platform/Cp1250Literal.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/Files.h"
#include "tests/support/SuiteFiles.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// Runs the built program on a temporary folder and compares exit codes, printed text and files
// with what is expected. WriteSuite fills the folder around a chosen application ini, Run starts
// dbsettings-cli on it, and Snapshot and Now bracket the runs that must leave the files alone.
// Snapshot has to come after the last intended write, since it changes the file times itself. Text
// inside the files is Windows-1250, hence the _cp literals; arguments and output are UTF-8.
const std::string kWholeAppIni = SuiteFile(
    {"[Ini]", "Adresa=", "Passw=", "Sekce=Databáze"_cp, "Bin=1", "Jméno počítače v hlavičce=0"_cp});
// With the computer name switched on, the section is called, for example, "PC1 - Databáze" and
// --computer is accepted; with kWholeAppIni it is plain "Databáze" and the option is refused.
const std::string kSharedAppIni = SuiteFile({"[Ini]", "Bin=0", "Jméno počítače v hlavičce=1"_cp});
const std::vector<std::string> kFiles = {"dbsettings.ini", "DB.ini", "DB.dat"};

class CliRollout : public ::testing::Test {
protected:
    void WriteSuite(const std::string& app) { WriteCliSuite(folder_, app, "tajné"_cp); }
    // --folder goes in front of what the test passes, so further options can stand before the
    // command or after it, as in "--computer PC1 set" and "show --computer=PC1".
    CliRun Run(std::vector<std::string> arguments, const std::string& input = {}) {
        arguments.insert(arguments.begin(), {"--folder", folder_.path()});
        return RunCli(std::move(arguments), input);
    }
    // The files' bytes, inodes and times, set an hour back first so that any write shows.
    std::vector<std::pair<std::string, FileStamp>> Snapshot() {
        std::vector<std::pair<std::string, FileStamp>> files;
        for (const std::string& name : kFiles) {
            const std::string path = folder_.file(name);
            // The time is moved before the stamp is taken; the other way round, Now would differ
            // from Snapshot even if nothing had been written. last_write_time throws for a missing
            // file, so the listed files must exist by now.
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::hours(1));
            files.emplace_back(ReadBytes(path), StampOf(path));
        }
        return files;
    }
    std::vector<std::pair<std::string, FileStamp>> Now() {
        std::vector<std::pair<std::string, FileStamp>> files;
        for (const std::string& name : kFiles)
            files.emplace_back(ReadBytes(folder_.file(name)), StampOf(folder_.file(name)));
        return files;
    }
    std::string Path(const std::string& name) { return folder_.file(name); }
    TempFolder folder_;
};

TEST_F(CliRollout, ASecondSetWithTheSameValuesWritesNothingAndSaysSo) {
    WriteSuite(SuiteFile({"[Ini]", "Bin=1"}));
    const std::vector<std::string> set = {"set", "--password-stdin", "Host=db2", "User=Řehoř",
                                          "MinZip=70000"};
    const CliRun first = Run(set, "nové heslo\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "Provedené změny byly úspěšně zapsány...\n");
    const auto before = Snapshot();
    const CliRun second = Run(set, "nové heslo\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    // The exit code is 0 for a write and for a repeat alike, so a calling script tells them apart
    // by the text: the notice is on standard error and standard output stays empty.
    EXPECT_EQ(second.err, "beze změny\n");
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(Now(), before);
}

TEST_F(CliRollout, CheckListsTheKeysThatWouldChangeAndWritesNothing) {
    WriteSuite(kWholeAppIni);
    const auto before = Snapshot();
    const std::string db = "\"" + Path("DB.ini") + "\": ";
    const std::string dat = "\"" + Path("DB.dat") + "\": ";
    // MaxSegmentSQL is listed without being among the arguments, because its stored text differs
    // from what set would write. For the password the line gives neither the old value nor the new
    // one.
    const CliRun check =
        Run({"set", "--check", "--password-stdin", "Host=nový", "MinZip=70000"}, "jiné\n");
    EXPECT_EQ(check.exitCode, 0) << check.err;
    // The size that was stored as "$20000" is written back as the window writes it.
    EXPECT_EQ(check.out, db + "Host: \"db.example\" -> \"nový\"\n" + db +
                             "MaxSegmentSQL: \"$20000\" -> \"131072\"\n" + db +
                             "MinZip: \"1000\" -> \"70000\"\n" + dat + "Password: změní se\n");
    EXPECT_EQ(check.err, "");

    // The password sent here equals the stored one, so passwordChanged is false although
    // --password-stdin was given. MinZip is not named either: its stored 1000 lies below the
    // lowest size, 65536, and would be raised to it.
    const CliRun json =
        Run({"set", "--check", "--json", "--password-stdin", "Host=nový"}, "tajné\n");
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out, "{\"changed\": true, \"check\": true, \"section\": \"Databáze\", "
                        "\"passwordChanged\": false, \"changes\": [{\"file\": \"" +
                            Path("DB.ini") +
                            "\", \"key\": \"Host\", \"old\": \"db.example\", \"new\": \"nový\"}, "
                            "{\"file\": \"" +
                            Path("DB.ini") +
                            "\", \"key\": \"MaxSegmentSQL\", \"old\": \"$20000\", \"new\": "
                            "\"131072\"}, {\"file\": \"" +
                            Path("DB.ini") +
                            "\", \"key\": \"MinZip\", \"old\": \"1000\", \"new\": \"65536\"}]}\n");
    for (const CliRun& run : {check, json}) {
        EXPECT_EQ((run.out + run.err).find("jiné"), std::string::npos);
        EXPECT_EQ((run.out + run.err).find("tajné"), std::string::npos);
    }
    EXPECT_EQ(Now(), before);

    // Giving the stored values back can still mean a change, as the texts are compared and not the
    // numbers. $20000 is hexadecimal for 131072, the same number in another spelling, and 1000
    // becomes 65536, so both sizes are listed while Host is not.
    const CliRun nothing =
        Run({"set", "--check", "--json", "Host=db.example", "MaxSegmentSQL=131072", "MinZip=1000"});
    EXPECT_EQ(nothing.exitCode, 0) << nothing.err;
    EXPECT_EQ(nothing.out,
              "{\"changed\": true, \"check\": true, \"section\": \"Databáze\", "
              "\"passwordChanged\": false, \"changes\": [{\"file\": \"" +
                  Path("DB.ini") +
                  "\", \"key\": \"MaxSegmentSQL\", \"old\": \"$20000\", \"new\": "
                  "\"131072\"}, {\"file\": \"" +
                  Path("DB.ini") +
                  "\", \"key\": \"MinZip\", \"old\": \"1000\", \"new\": \"65536\"}]}\n");
    // This set really writes and brings both sizes to their final spelling. After it, a set
    // without a key finds nothing to correct, which gives the empty list.
    ASSERT_EQ(Run({"set", "MaxSegmentSQL=131072", "MinZip=65536"}).exitCode, 0);
    const CliRun unchanged = Run({"set", "--check", "--json"});
    EXPECT_EQ(unchanged.out, "{\"changed\": false, \"check\": true, \"section\": \"Databáze\", "
                             "\"passwordChanged\": false, \"changes\": []}\n");
    EXPECT_EQ(unchanged.err, "beze změny\n");
}

TEST_F(CliRollout, ShowJsonGivesTheValuesAndPathsButOnlyWhetherAPasswordIsSet) {
    WriteSuite(kWholeAppIni);
    const CliRun show = Run({"show", "--json"});
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_EQ(show.out, "{\"Host\": \"db.example\", \"User\": \"účetní\", \"PasswordSet\": true, "
                        "\"Database\": \"sklad\", \"MaxSegmentSQL\": 131072, \"MinZip\": 65536, "
                        "\"Bin\": true, \"ComputerNameInHeader\": false, \"ApplicationIni\": \"" +
                            Path("dbsettings.ini") + "\", \"DatabaseIni\": \"" + Path("DB.ini") +
                            "\", \"Section\": \"Databáze\", \"PasswordFile\": \"" + Path("DB.dat") +
                            "\"}\n");
    EXPECT_EQ(show.out.find("tajné"), std::string::npos);
    WriteBytes(Path("DB.ini"), SuiteFile({"[Databáze]"_cp, "Host=\"a\\\"b\"", "User=tab\there"}));
    const CliRun escaped = Run({"show", "--json"});
    EXPECT_NE(escaped.out.find("\"Host\": \"a\\\\\\\"b\", \"User\": \"tab\\u0009here\""),
              std::string::npos)
        << escaped.out;
}

TEST_F(CliRollout, ComputerSetsAnotherWorkstationsSectionOnlyWhenSectionsAreNamedSo) {
    WriteSuite(kSharedAppIni);
    // The file is examined after both sets, so the test also shows that writing the section of
    // UCTARNA-2 keeps the one of PC1. User was not given and appears as an empty value.
    for (const char* computer : {"PC1", "UCTARNA-2"}) {
        const CliRun set =
            Run({"--computer", computer, "set", std::string("Host=") + computer, "Database=sklad"});
        EXPECT_EQ(set.exitCode, 0) << set.err;
    }
    const std::string db = ReadBytes(Path("DB.ini"));
    EXPECT_NE(db.find("[PC1 - Databáze]\r\nHost=PC1\r\nUser=\r\nDatabase=sklad\r\n"_cp),
              std::string::npos)
        << db;
    EXPECT_NE(db.find("[UCTARNA-2 - Databáze]\r\nHost=UCTARNA-2\r\nUser=\r\nDatabase=sklad\r\n"_cp),
              std::string::npos);
    const CliRun show = Run({"show", "--computer=PC1"});
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("Host=PC1\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("Sekce: PC1 - Databáze\n"), std::string::npos) << show.out;

    struct Refused {
        std::string app;
        std::vector<std::string> arguments;
        const char* said;
    };
    // Length is not the only condition on a name: SESTNACTZNAKUDLE has 16 characters, one too
    // many, but pc.firma.cz has just 11 and is refused with the same text.
    const Refused refused[] = {
        {kWholeAppIni, {"--computer", "PC1", "set", "Host=x"}, "Volbu --computer nelze použít"},
        {kWholeAppIni, {"--computer", "PC1", "show"}, "Volbu --computer nelze použít"},
        {kWholeAppIni, {"--computer", "PC1", "test"}, "Volbu --computer nelze použít"},
        {kSharedAppIni, {"--computer", "pc.firma.cz", "set", "Host=x"}, "1 až 15 znaků"},
        {kSharedAppIni, {"--computer", "SESTNACTZNAKUDLE", "show"}, "1 až 15 znaků"},
        {kSharedAppIni, {"--computer", "", "show"}, "1 až 15 znaků"},
        {kSharedAppIni, {"--computer"}, "Volba --computer potřebuje jméno počítače"},
        {kSharedAppIni, {"--computer", "A", "--computer", "B", "show"}, "vícekrát"},
        {kSharedAppIni, {"show", "--check"}, "Volba --check patří jen k příkazu set."},
        {kSharedAppIni, {"test", "--json"}, "Volba --json patří jen k příkazům show a set."},
    };
    for (const Refused& c : refused) {
        // DB.ini and DB.dat are not restored between the cases, which works as long as a refused
        // run leaves them alone. Snapshot follows this write, so that the test's own change is not
        // counted as the program's.
        WriteBytes(Path("dbsettings.ini"), c.app);
        const auto before = Snapshot();
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.back();
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(Now(), before) << c.arguments.back();
    }
}

TEST_F(CliRollout, ALockNotHadInTimeIsSaidToBeAnotherProgramsWrite) {
    WriteSuite(kWholeAppIni);
    // flock accepts a descriptor opened for reading. The lock belongs to this one opening of the
    // file, so it conflicts with the program's own, and O_CLOEXEC keeps the program from
    // inheriting the descriptor.
    const int holder = ::open(Path("DB.ini").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const CliRun set = Run({"set", "Host=jinde"});
    ::close(holder);
    // Exit code 3 is a failed write, where a refused argument gives 2. The message has to describe
    // a half-done save: dbsettings.ini was already written when the wait for DB.ini ran out, and
    // the other two files keep their old values.
    EXPECT_EQ(set.exitCode, 3);
    EXPECT_EQ(set.err, "Chyba při zápisu do souboru \"" + Path("DB.ini") +
                           "\": soubor právě zapisuje jiný program a nepustil jej včas. Zkuste to "
                           "prosím znovu.\nProvedené změny se nepodařilo zapsat...\nNové "
                           "hodnoty už obsahuje soubor \"" +
                           Path("dbsettings.ini") + "\".\nPůvodní hodnoty zůstaly v souboru \"" +
                           Path("DB.ini") + "\".\nPůvodní hodnoty zůstaly v souboru \"" +
                           Path("DB.dat") + "\".\n");
}

} // namespace

// set writes what OK of the window writes for the same edits: the window driven on the
// offscreen platform in one folder, dbsettings-cli run as a process in another that starts
// with the same files; afterwards all three files are the same, byte for byte.

#include "platform/Cp1250Literal.h"
#include "platform/FileSystem.h"
#include "settings/Workstation.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/Files.h"
#include "tests/support/SuiteFiles.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/MessageWindow.h"
#include "ui/qt/settings/NumberSpinEdit.h"
#include "ui/qt/settings/SettingsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <map>
#include <optional>

using namespace dbs;
using namespace dbs::test;

namespace {

// Gives the same edits to the settings window and to the set command and compares what they leave
// on disk. For a Case, Put fills two folders alike, ClickOkInTheWindow enters the edits in the
// first, SetThroughTheCommandLine passes them as arguments in the second, and Files reads both
// back. Two further tests borrow the files of a Case to check warnings that still end in a write.
// CliSetRefuses works without the window, on input that must change nothing.
const std::string kBinAppIni = SuiteFile({"[Ini]", "Bin=1"});
// The comment line and the sections around "Databáze" are there to be kept, and the second Host,
// in "Jiné", would show a write to the wrong section. MinZip starts above the upper limit of
// 16777216.
const std::string kDbIni =
    SuiteFile({"; nastavení sady"_cp, "[Tisk]", "Tiskárna=Účetní"_cp, "[Databáze]"_cp,
               "Host=db.example", "User=účetní"_cp, "Database=sklad", "MaxSegmentSQL=$20000",
               "MinZip=99999999", "[Jiné]"_cp, "Host=jiný"_cp});
const std::string kPasswordFile = PasswordFileBytes(1234, "tajné"_cp);

// One file of a program folder: its bytes, or none.
using Content = std::optional<std::string>;

struct Edit {
    const char* key;   // as typed on the command line
    const char* value; // UTF-8
};

// A file without a value is not created at all. For newPassword, no value means that the password
// is left alone, while an empty string sets an empty password.
struct Case {
    const char* name;
    Content app, db, password;
    std::vector<Edit> edits;
    std::optional<std::string> newPassword; // UTF-8, through --password-stdin
};

// The tests below take entries 0 and 2 by position, so new cases belong at the end.
std::vector<Case> Cases() {
    const std::string namedSection = ComputerName() + " - " + "Databáze"_cp;
    // Keys are given in mixed case because set accepts any. The sizes cover several spellings:
    // $30000 is hexadecimal for 196608, "  0x20000" with its leading spaces is 131072, and -5 is a
    // valid integer that the range then raises to 65536. "missing files" has to give Database,
    // since a save without a database name is refused.
    return {
        {"each key",
         kBinAppIni,
         kDbIni,
         kPasswordFile,
         {{"Host", "127.0.0.1"},
          {"user", "admin"},
          {"DATABASE", "sklad2"},
          {"MaxSegmentSQL", "70000"},
          {"minzip", "$30000"}},
         std::nullopt},
        {"Czech letters",
         SuiteFile({"[Ini]", "Sekce=Účty"_cp, "Adresa=účty.ini"_cp, "Passw=heslo.dat"}),
         SuiteFile({"[Účty]"_cp, "Host=starý"_cp}),
         std::nullopt,
         {{"Host", "server-Žďár"}, {"User", "Řehoř Čížek"}, {"Database", "účetnictví"}},
         "heslo ěščřžýáíé"},
        {"sizes out of range",
         kBinAppIni,
         kDbIni,
         kPasswordFile,
         {{"MaxSegmentSQL", "1000"}, {"MinZip", "99999999"}},
         std::nullopt},
        {"sizes by the integer rule",
         kBinAppIni,
         kDbIni,
         kPasswordFile,
         {{"MaxSegmentSQL", "  0x20000"}, {"MinZip", "-5"}},
         std::nullopt},
        {"computer name section",
         SuiteFile({"[Ini]", "Jméno počítače v hlavičce=1"_cp}),
         SuiteFile({"[Databáze]"_cp, "Host=plain", "[" + namedSection + "]", "Host=named"}),
         kPasswordFile,
         {{"Host", "nový"}, {"Database", "sklad"}},
         std::nullopt},
        {"missing files",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {{"Database", "nova"}},
         std::nullopt},
        {"password only", kBinAppIni, kDbIni, kPasswordFile, {}, "jiné heslo"},
        {"empty password", kBinAppIni, kDbIni, kPasswordFile, {}, ""},
        {"no edits",
         SuiteFile({"[Ini]", "Bin=ano", "Sekce="}),
         kDbIni,
         kPasswordFile,
         {},
         std::nullopt},
    };
}

class CliSetMatchesTheWindow : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        InstallMessageWindows();
    }

    static void Put(const TempFolder& folder, const Case& c) {
        const std::pair<const char*, const Content*> files[] = {
            {"dbsettings.ini", &c.app}, {"DB.ini", &c.db}, {"DB.dat", &c.password}};
        for (const auto& [name, content] : files) {
            if (*content)
                WriteBytes(folder.file(name), **content);
        }
    }

    // Every file of the folder and its bytes.
    static std::map<std::string, std::string> Files(const TempFolder& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
        return files;
    }

    static void ClickOkInTheWindow(const TempFolder& folder, const Case& c) {
        TForm1 form("", folder.file("dbsettings"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const Edit& edit : c.edits) {
            const QString key = QString::fromUtf8(edit.key).toLower();
            const QString value = QString::fromUtf8(edit.value);
            if (key == "host")
                form.Edit_Host->setText(value);
            else if (key == "user")
                form.Edit_User->setText(value);
            else if (key == "database")
                form.Edit_Name->setText(value);
            else // typed, so that the field reads its text as it does at OK
                TypeInto(key == "maxsegmentsql" ? form.SpinEdit1 : form.SpinEdit2, value);
        }
        if (c.newPassword)
            form.Edit_Password->setText(QString::fromStdString(*c.newPassword));
        // The answers are set up before the click, because the modal windows open while the click
        // is still being handled. The first is answered with "&Ano", the second with Return, and
        // the count below fails if either did not appear.
        ModalAnswerer answerer({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
        QTest::mouseClick(form.BitBtn_Ok, Qt::LeftButton);
        EXPECT_EQ(answerer.shown().size(), 2u);
    }

    static void TypeInto(NumberSpinEdit* spin, const QString& text) {
        auto* line = spin->findChild<QLineEdit*>();
        spin->setFocus();
        // The old text is removed first; otherwise typing 70000 into a field that shows 131072
        // would add to it instead of replacing it.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }

    static CliRun SetThroughTheCommandLine(const TempFolder& folder, const Case& c) {
        CliInvocation invocation;
        invocation.arguments = {"--folder", folder.path(), "set"};
        // The newline is what makes an empty password possible: it is sent as one empty line,
        // whereas no line at all is refused as a missing password.
        if (c.newPassword) {
            invocation.arguments.push_back("--password-stdin");
            invocation.input = *c.newPassword + "\n";
        }
        for (const Edit& edit : c.edits)
            invocation.arguments.push_back(std::string(edit.key) + "=" + edit.value);
        return RunCli(invocation);
    }
};

TEST_F(CliSetMatchesTheWindow, SameFilesByteForByte) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempFolder window, commandLine;
        Put(window, c);
        Put(commandLine, c);
        ClickOkInTheWindow(window, c);
        const CliRun run = SetThroughTheCommandLine(commandLine, c);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "Provedené změny byly úspěšně zapsány...\n");
        const auto written = Files(commandLine);
        EXPECT_EQ(written, Files(window));
        // Two folders in which nothing was written would also be equal, so the count guards the
        // case that starts without files. It is a lower bound because "Czech letters" names other
        // files in Adresa and Passw than those Put creates.
        EXPECT_GE(written.size(), 3u);
    }
}

// Sizes that the range changes are written as the window writes them, and said so.
TEST_F(CliSetMatchesTheWindow, ASizeBroughtIntoTheRangeIsReported) {
    TempFolder folder;
    // Entry 2 is "sizes out of range": 1000 is raised to 65536 and 99999999 lowered to 16777216.
    // Both are warnings, so the exit code stays 0.
    Put(folder, Cases()[2]);
    const CliRun run = SetThroughTheCommandLine(folder, Cases()[2]);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("\"MaxSegmentSQL\" leží mimo rozsah 65536..16777216, zapíše se 65536"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\"MinZip\" leží mimo rozsah 65536..16777216, zapíše se 16777216"),
              std::string::npos);
}

// The suite connects on port 3306 only: a port in the host is said, and written as given.
TEST_F(CliSetMatchesTheWindow, APortInTheHostIsSaid) {
    TempFolder folder;
    // Just the files of this entry are used; its edits are replaced by the single Host argument
    // below.
    Put(folder, Cases()[0]);
    CliInvocation invocation;
    invocation.arguments = {"--folder", folder.path(), "set", "Host=server:3307"};
    const CliRun run = RunCli(invocation);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Název serveru \"server:3307\" obsahuje port. Programy sady se "
                           "připojují vždy na port 3306"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "Provedené změny byly úspěšně zapsány...\n");
}

// A refused argument is exit code 2 with a Czech message, and every file stays as it was.
TEST(CliSetRefuses, AndWritesNothing) {
    struct Refusal {
        std::vector<std::string> arguments;
        std::string input;
        std::string message; // part of the message on standard error
        std::string app = SuiteFile({"[Ini]", "Bin=1"});
    };
    // Trailing space makes "12 " no integer, though leading spaces are accepted above.
    // MinZip=100000 is within the range and is refused because of Bin=0. Host and host count as
    // the same key, and the message uses the standard spelling. The password with a zero character
    // needs its length of 4, or the string would end after "a". In the last entry the fault is in
    // the ini: a section name containing "]" cannot be written as a header.
    const Refusal refusals[] = {
        {{"Password=tajné"}, "", "--password-stdin"},
        {{"Host=a", "password="}, "", "--password-stdin"},
        {{"Hots=a"}, "", "Neznámý klíč \"Hots\""},
        {{" Host=a"}, "", "Neznámý klíč"},
        {{"Host"}, "", "nemá tvar KLÍČ=HODNOTA"},
        {{"Host=a", "host=b"}, "", "\"Host\" je zadán vícekrát"},
        {{"Host=日本"}, "", "Windows-1250"},
        {{"Database=  "}, "", "Nebyl zadán název databáze..."},
        {{"Database="}, "", "Nebyl zadán název databáze..."},
        {{"User=a\nb"}, "", "konec řádku"},
        {{"MaxSegmentSQL=abc"}, "", "není celé číslo"},
        {{"MinZip=12 "}, "", "není celé číslo"},
        {{"MinZip=100000"}, "", "\"Bin\"", SuiteFile({"[Ini]", "Bin=0"})},
        {{"--password-stdin"}, "", "chybí řádek s heslem"},
        {{"--password-stdin"}, "日本\n", "Windows-1250"},
        {{"--password-stdin"}, std::string("a\0b\n", 4), "nulový znak"},
        {{"Host=x", "Database=x"}, "", "Ucty]2", SuiteFile({"[Ini]", "Sekce=Ucty]2"})},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(::testing::PrintToString(r.arguments));
        TempFolder folder;
        WriteBytes(folder.file("dbsettings.ini"), r.app);
        WriteBytes(folder.file("DB.ini"), kDbIni);
        WriteBytes(folder.file("DB.dat"), kPasswordFile);
        std::vector<std::string> arguments = {"--folder", folder.path(), "set"};
        arguments.insert(arguments.end(), r.arguments.begin(), r.arguments.end());
        const CliRun run = RunCli(arguments, r.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        // This covers the stored password and also the first entry, where the same word was typed
        // as an argument and must not be repeated in the message.
        EXPECT_EQ(run.err.find("tajné"), std::string::npos);
        EXPECT_EQ(ReadBytes(folder.file("dbsettings.ini")), r.app);
        EXPECT_EQ(ReadBytes(folder.file("DB.ini")), kDbIni);
        EXPECT_EQ(ReadBytes(folder.file("DB.dat")), kPasswordFile);
    }
}

} // namespace

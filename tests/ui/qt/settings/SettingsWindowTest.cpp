// The settings window driven as a user drives it: real widgets on the offscreen platform,
// real message windows answered from a timer, real files checked byte for byte.

#include "ui/qt/settings/SettingsWindow.h"
#include "platform/Cp1250Literal.h"
#include "settings/Config.h"
#include "settings/Workstation.h"
#include "tests/support/Files.h"
#include "tests/support/LaunchRecord.h"
#include "tests/support/SuiteFiles.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/MessageWindow.h"
#include "ui/SettingsWindowLayout.h"
#include "ui/qt/dialogs/MessageLabel.h"
#include "ui/qt/glue/GeometryConversion.h"
#include "ui/qt/glue/ToolkitText.h"
#include "ui/qt/settings/NumberSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// Key events must go to the line edit inside the spin box, because that is the widget a user types
// into. It is found by type among the children.
QLineEdit* SpinText(NumberSpinEdit* spin) {
    return spin->findChild<QLineEdit*>();
}

// What a message window's label shows of a message text.
std::string Shown(const std::string& message) {
    return FromQString(ToLabelText(message)).value();
}

// Both message texts are kept as the program passes them, with a bare "\r" as the line break. A
// label holds the converted form, so every comparison goes through Shown() first.
const std::string kQuestion =
    "Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může způsobit nefunkčnost "
    "celého programu !\r\rChcete přesto pokračovat ?"_cp;
const std::string kSuccess = "Provedené změny byly úspěšně zapsány..."_cp;

// "Sekce" is left empty on purpose, so that the default section name is used for reading and then
// written by OK. "Bin=1" switches the two size fields on. The relative names "DB.ini" and "DB.dat"
// lead to the test's own folder.
const std::string kAppIni = SuiteFile({"[Ini]", "Adresa=DB.ini", "Passw=DB.dat", "Sekce=", "Bin=1",
                                       "Jméno počítače v hlavičce"_cp + "=0"});
// The data around the settings section is there to be left alone: a comment, a section before, and
// a section after that has a "Host" of its own. The two sizes cover a "$" number and one above the
// upper limit.
const std::string kDbIni =
    SuiteFile({"; nastavení sady"_cp, "[Tisk]", "Tiskárna=Účetní"_cp, "[Databáze]"_cp,
               "Host=db.example", "User=účetní"_cp, "Database=sklad", "MaxSegmentSQL=$20000",
               "MinZip=99999999", "[Jiné]"_cp, "Host=jiný"_cp});

class SettingsWindowTest : public WidgetTest {
protected:
    // The variable is set in this process's environment so that a started launch recorder inherits
    // it. The path lies in the test's own folder, so a record left by another test is not mistaken
    // for this one's.
    void SetUp() override {
        WidgetTest::SetUp();
        InstallMessageWindows();
        ::setenv("DBS_LAUNCH_RECORD", record().c_str(), 1);
    }
    // The window is destroyed while the widget set-up of the base class still stands, so the order
    // of these two calls matters.
    void TearDown() override {
        form_.reset();
        WidgetTest::TearDown();
    }

    // Nothing is written under this path. It only tells the window where it lives: the application
    // INI file is looked for beside it under the same name, "dbsettings" giving "dbsettings.ini".
    std::string program() const { return folder_.file("dbsettings"); }
    std::string record() const { return folder_.file("launch.txt"); }
    std::string appIni() const { return folder_.file("dbsettings.ini"); }
    std::string dbIni() const { return folder_.file("DB.ini"); }
    std::string passwordFile() const { return folder_.file("DB.dat"); }

    // Rewrites all three files, so a loop can call it at the start of each pass to undo what the
    // last one saved. An application INI text without "Adresa" and "Passw" may be passed too,
    // since the window then falls back to the same "DB.ini" and "DB.dat".
    void WriteSuite(const std::string& app = kAppIni, const std::string& db = kDbIni,
                    const std::string& password = PasswordFileBytes(1234, "tajné"_cp)) {
        WriteBytes(appIni(), app);
        WriteBytes(dbIni(), db);
        WriteBytes(passwordFile(), password);
    }

    // The reference is valid until the next Open() or form_.reset(), since both destroy the window
    // behind it. The wait lets the window be exposed before focus is checked or keys are sent. A
    // test that expects an error window during opening must create its ModalAnswerer before this
    // call, as a modal window holds it up until answered.
    TForm1& Open(const std::string& launchCommand = {}) {
        form_ = std::make_unique<TForm1>(launchCommand, program());
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        return *form_;
    }

    // The defaulted comparison covers the full contents of all three files, so one changed byte in
    // one of them makes two snapshots differ.
    struct Snapshot {
        std::string app, db, password;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Files() const {
        return {ReadBytes(appIni()), ReadBytes(dbIni()), ReadBytes(passwordFile())};
    }

    // Clicks OK and answers the windows that follow.
    std::vector<ShownWindow> ClickOk(std::vector<ModalAnswer> answers) {
        // The answerer has to exist before the click, because mouseClick() comes back only after
        // the modal windows it opened are closed. Answers are used in order, one for each window,
        // and the returned list lets the caller check how many windows really came.
        ModalAnswerer answerer(std::move(answers));
        QTest::mouseClick(form_->BitBtn_Ok, Qt::LeftButton);
        return answerer.shown();
    }

    // Members are destroyed in reverse order, so the folder outlives the window even if TearDown()
    // did not get to reset form_.
    TempFolder folder_;
    std::unique_ptr<TForm1> form_;
};

} // namespace

TEST_F(SettingsWindowTest, FieldsShowTheSuitesFiles) {
    WriteSuite();
    TForm1& form = Open();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Nastavení databáze"));
    // The program's icon at each of its sizes, the one picture that the Windows program has too.
    EXPECT_EQ(form.windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {256, 256}}));
    EXPECT_EQ(form.Edit_Host->text(), "db.example");
    EXPECT_EQ(form.Edit_User->text(), QString::fromUtf8("účetní"));
    EXPECT_EQ(form.Edit_Password->text(), QString::fromUtf8("tajné"));
    EXPECT_EQ(form.Edit_Password->displayText(), "*****");
    EXPECT_EQ(form.Edit_Name->text(), "sklad");
    // "$" marks a hexadecimal number: $20000 is 2 * 65536 = 131072, which lies inside the range
    // and is shown as it is.
    EXPECT_EQ(form.SpinEdit1->value(), 131072);   // "$20000"
    EXPECT_EQ(form.SpinEdit2->value(), 16777216); // brought down into the range
    EXPECT_TRUE(form.SpinEdit1->isEnabled());
    // The key is read along with the password and kept, so that OK can write the file with the
    // same key again.
    EXPECT_EQ(form.CurrentSettings().Config.PasswordKey, 1234);
    EXPECT_TRUE(form.Edit_Host->hasFocus());
    form.close();
}

TEST_F(SettingsWindowTest, SectionCarriesTheComputerNameWhenAsked) {
    // The section name is put together as computer name, " - ", default name. The database INI
    // file below holds both the plain and the combined section, so reading the wrong one would
    // show "plain".
    const std::string section = ComputerName() + " - " + "Databáze"_cp;
    WriteSuite(SuiteFile({"[Ini]", "Jméno počítače v hlavičce=1"_cp}),
               SuiteFile({"[Databáze]"_cp, "Host=plain", "[" + section + "]", "Host=named"}));
    TForm1& form = Open();
    EXPECT_EQ(form.Edit_Host->text(), "named");
    form.close();
}

TEST_F(SettingsWindowTest, OkWithYesWritesAllThreeFilesAndStartsTheCommand) {
    WriteSuite();
    // The quoted part must reach the started program as one argument without its quotes, which is
    // why it contains a space.
    TForm1& form = Open(LaunchRecorderPath() + " /auto \"dva texty\"");
    form.Edit_Host->setText("127.0.0.1");
    form.Edit_User->setText(QString::fromUtf8("Řehoř"));
    form.Edit_Password->setText("abc");
    form.Edit_Name->setText("sklad2");
    form.SpinEdit1->setValue(70000);

    // Two answers for two windows: the question, then the report of success. The window hides only
    // after the second one is closed.
    const auto shown = ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Varování"_cp);
    EXPECT_EQ(shown[0].labels, std::vector<std::string>{Shown(kQuestion)});
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"&Ano", "&Ne"}));
    EXPECT_EQ(shown[1].title, "Informace");
    EXPECT_EQ(shown[1].labels, std::vector<std::string>{Shown(kSuccess)});
    EXPECT_FALSE(form.isVisible());

    // Only the keys of the settings change; "Sekce" gets its default, every other byte stays.
    EXPECT_EQ(ReadBytes(appIni()),
              SuiteFile({"[Ini]", "Adresa=DB.ini", "Passw=DB.dat", "Sekce=Databáze"_cp, "Bin=1",
                         "Jméno počítače v hlavičce"_cp + "=0"}));
    // "MinZip" changes although nobody touched its field: 99999999 was brought down to 16777216 on
    // reading, and OK writes what the field holds. "MaxSegmentSQL" loses its "$" form, as numbers
    // are written in decimal.
    EXPECT_EQ(ReadBytes(dbIni()),
              SuiteFile({"; nastavení sady"_cp, "[Tisk]", "Tiskárna=Účetní"_cp, "[Databáze]"_cp,
                         "Host=127.0.0.1", "User=Řehoř"_cp, "Database=sklad2",
                         "MaxSegmentSQL=70000", "MinZip=16777216", "[Jiné]"_cp, "Host=jiný"_cp}));
    // The key read from the file is used again.
    EXPECT_EQ(ReadBytes(passwordFile()), PasswordFileBytes(1234, "abc"));

    // The command runs as a separate process, so its record may appear only some time after the
    // window has closed.
    const auto launched = WaitForLaunchRecord(record());
    ASSERT_TRUE(launched);
    // The program starts in its own folder, not in the folder of the settings files or of the
    // test.
    EXPECT_EQ(launched->workingDirectory, FileDirectory(LaunchRecorderPath()));
    EXPECT_EQ(launched->arguments, (std::vector<std::string>{"/auto", "dva texty"}));
}

// OK without a change says what it always says, but writes no file: each keeps its inode and
// time.
TEST_F(SettingsWindowTest, OkWithoutAChangeWritesNoFile) {
    WriteSuite();
    // The first OK is not yet free of changes: it fills in "Sekce" and rewrites the sizes, for
    // example "$20000" to "131072". Only the files it leaves behind match what a second OK would
    // write.
    Open();
    ASSERT_EQ(ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)}).size(), 2u);
    const std::string files[] = {appIni(), dbIni(), passwordFile()};
    std::vector<FileStamp> before;
    for (const std::string& file : files) {
        // An hour back, so that any write would show.
        std::filesystem::last_write_time(NativePath(file),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(1));
        // The stamp is taken after the time has been set back. A rewrite in place would then show
        // as a new time, and a replacement by another file as a new inode, even when the bytes are
        // the same.
        before.push_back(StampOf(file));
    }
    const Snapshot written = Files();

    Open();
    const auto shown = ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].labels, std::vector<std::string>{Shown(kSuccess)});
    EXPECT_EQ(Files(), written);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(StampOf(files[i]), before[i]) << files[i];
}

TEST_F(SettingsWindowTest, MissingFilesAreCreatedWithTheirDefaults) {
    // No file exists yet, and that is not an error: the window opens without a message and with
    // empty fields. The sizes are disabled because there is no "Bin" to switch them on.
    TForm1& form = Open();
    EXPECT_EQ(form.Edit_Host->text(), "");
    EXPECT_FALSE(form.SpinEdit1->isEnabled());
    form.Edit_Name->setText("nova");
    // Alt+A answers the question through the access key of the "&Ano" button instead of a click.
    ClickOk({PressKey(Qt::Key_A, Qt::AltModifier), PressKey(Qt::Key_Return)});
    EXPECT_EQ(ReadBytes(appIni()), SuiteFile({"[Ini]", "Adresa=", "Passw=", "Sekce=Databáze"_cp,
                                              "Bin=0", "Jméno počítače v hlavičce"_cp + "=0"}));
    // With "Bin=0" the size keys are left out entirely, so a new file holds only the section and
    // its three text keys.
    EXPECT_EQ(ReadBytes(dbIni()), SuiteFile({"[Databáze]"_cp, "Host=", "User=", "Database=nova"}));
    // An empty password is written with the default key, twice.
    const std::string password = ReadBytes(passwordFile());
    EXPECT_EQ(password, PasswordFileBytes(form.CurrentSettings().Config.DefaultPasswordKey, ""));
    // Whoever may read the database INI file may read the password file.
    struct stat st {};
    struct stat ini {};
    ASSERT_EQ(::stat(passwordFile().c_str(), &st), 0);
    ASSERT_EQ(::stat(dbIni().c_str(), &ini), 0);
    // The mode is compared with that of the INI file and not with a fixed number, since the rights
    // of a new file depend on the umask the tests run under.
    EXPECT_EQ(st.st_mode & 0777, ini.st_mode & 0777);
    // No launch command was given, so no record may appear. The time limit is short because a
    // passing check always waits it out in full.
    EXPECT_FALSE(WaitForLaunchRecord(record(), 100));
}

TEST_F(SettingsWindowTest, EmptyPasswordFileGetsTheDefaultKeyAtOk) {
    // The file has a key of its own, 777, but an empty password. That key is not kept: the new
    // password "x" is written with the default key, unlike a file with a password, whose key is
    // used again.
    WriteSuite(kAppIni, kDbIni, PasswordFileBytes(777, ""));
    TForm1& form = Open();
    form.Edit_Password->setText("x");
    ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    EXPECT_EQ(ReadBytes(passwordFile()),
              PasswordFileBytes(form.CurrentSettings().Config.DefaultPasswordKey, "x"));
}

TEST_F(SettingsWindowTest, DefaultKeyComesFromTheApplicationIniFile) {
    // The value is given in hexadecimal: 0x1F is 1 * 16 + 15 = 31. The password file is then
    // removed, so that no key read from it can take the place of this default.
    WriteSuite(SuiteFile({"[Ini]", "Klíč hesla=0x1F"_cp}));
    ::unlink(passwordFile().c_str());
    TForm1& form = Open();
    EXPECT_EQ(form.CurrentSettings().Config.DefaultPasswordKey, 31);
    ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    EXPECT_EQ(ReadBytes(passwordFile()), PasswordFileBytes(31, ""));
    // Read, not written: the suite's own keys stay the only ones written.
    EXPECT_EQ(ReadBytes(appIni()),
              SuiteFile({"[Ini]", "Klíč hesla=0x1F"_cp, "Adresa=", "Passw=", "Sekce=Databáze"_cp,
                         "Bin=0", "Jméno počítače v hlavičce"_cp + "=0"}));
}

TEST_F(SettingsWindowTest, NoOrCloseBoxOnTheQuestionWritesNothing) {
    // Each of the three ways out of the question must count as a refusal. The files are written
    // anew and the window rebuilt in every pass, so no pass depends on the one before.
    for (const ModalAnswer& answer : {ClickButton("&Ne"), PressKey(Qt::Key_Escape), CloseBox()}) {
        WriteSuite();
        const Snapshot before = Files();
        TForm1& form = Open(LaunchRecorderPath());
        form.Edit_Host->setText("changed");
        const auto shown = ClickOk({answer});
        // Exactly one window means that neither a report of success nor an error followed the
        // refusal.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(Files(), before);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Edit_Host->text(), "changed");
        form_.reset();
    }
    // Checked once after the loop: all passes share one record path, so a command started by any
    // of them would show here.
    EXPECT_FALSE(WaitForLaunchRecord(record(), 100));
}

TEST_F(SettingsWindowTest, BlankNameIsRefusedButATabIsAName) {
    WriteSuite();
    // An empty file is enough, as the button depends on a file of this name being there and not on
    // its contents.
    WriteBytes(folder_.file("libmysqlclient.so"), "");
    TForm1& form = Open();
    EXPECT_TRUE(form.BitBtn_Test_Pripojeni->isEnabled());

    form.Edit_Name->setText("   ");
    EXPECT_FALSE(form.BitBtn_Test_Pripojeni->isEnabled());
    const Snapshot before = Files();
    // A blank name is refused before the question is asked, so there is one window and one answer.
    const auto refused = ClickOk({PressKey(Qt::Key_Return)});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].title, "Chyba");
    EXPECT_EQ(refused[0].labels,
              std::vector<std::string>{Shown("Nebyl zadán název databáze..."_cp)});
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(form.isVisible());

    // Characters of code 32 or less keep the test off, but OK ignores only spaces.
    form.Edit_Name->setText("\t");
    EXPECT_FALSE(form.BitBtn_Test_Pripojeni->isEnabled());
    // The same window is used again, because the refused OK left it open. This time the question
    // comes, and the name passes.
    ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    // The tab must arrive in the file as it was typed, directly followed by the line end, and not
    // trimmed away.
    EXPECT_NE(ReadBytes(dbIni()).find("Database=\t\r\n"), std::string::npos);
}

TEST_F(SettingsWindowTest, TestButtonNeedsTheClientLibraryBesideTheProgram) {
    WriteSuite();
    {
        // Each state of the folder gets a window of its own: no library, a folder of that name,
        // and a link to the real library.
        TForm1& form = Open();
        EXPECT_FALSE(form.BitBtn_Test_Pripojeni->isEnabled());
        form_.reset();
    }
    ::mkdir(folder_.file("libmysqlclient.so").c_str(), 0755); // a folder does not count
    {
        TForm1& form = Open();
        EXPECT_FALSE(form.BitBtn_Test_Pripojeni->isEnabled());
        form_.reset();
    }
    ::rmdir(folder_.file("libmysqlclient.so").c_str());
    // The folder has to be removed first, since symlink() fails when the name is already taken. A
    // link that leads to a regular file counts as the library.
    ASSERT_EQ(::symlink(DBS_MARIADB_CLIENT_LIBRARY, folder_.file("libmysqlclient.so").c_str()), 0);
    TForm1& form = Open();
    EXPECT_TRUE(form.BitBtn_Test_Pripojeni->isEnabled());
    // The library alone is not enough: with an empty name the button goes off again, and it does
    // so while the window is open.
    form.Edit_Name->setText("");
    EXPECT_FALSE(form.BitBtn_Test_Pripojeni->isEnabled());
    form.close();
}

TEST_F(SettingsWindowTest, StornoEscAndCloseBoxWriteAndStartNothing) {
    // Escape is sent to a field and not to the window, as a user's key press would arrive, so the
    // field must let it through.
    const std::function<void(TForm1&)> ways[] = {
        [](TForm1& f) { QTest::mouseClick(f.BitBtn_Storno, Qt::LeftButton); },
        [](TForm1& f) { QTest::keyClick(f.Edit_Host, Qt::Key_Escape); },
        [](TForm1& f) { f.close(); },
    };
    for (const auto& way : ways) {
        WriteSuite();
        const Snapshot before = Files();
        // A launch command is given here and the host is changed below, so that both a wrong write
        // and a wrong start would have something to show.
        TForm1& form = Open(LaunchRecorderPath());
        form.Edit_Host->setText("changed");
        way(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Files(), before);
        form_.reset();
    }
    EXPECT_FALSE(WaitForLaunchRecord(record(), 200));
}

TEST_F(SettingsWindowTest, WithoutBinTheSizesAreNeitherReadNorWritten) {
    // "abc" is not a number and counts as 0, which turns the sizes off. OK then replaces it by
    // "Bin=0".
    WriteSuite(SuiteFile({"[Ini]", "Bin=abc"}));
    TForm1& form = Open();
    for (QWidget* w : {static_cast<QWidget*>(form.SpinEdit1), static_cast<QWidget*>(form.SpinEdit2),
                       static_cast<QWidget*>(form.Label5), static_cast<QWidget*>(form.Label7)})
        EXPECT_FALSE(w->isEnabled());
    // Both fields show the lower limit of the range, 65536, and not the 131072 and 16777216 that
    // the file would give. That proves the keys were not read.
    EXPECT_EQ(form.SpinEdit1->value(), 65536);
    EXPECT_EQ(form.SpinEdit2->value(), 65536);
    ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    const std::string db = ReadBytes(dbIni());
    // The "$" form and the number above the limit are still there letter for letter. Had OK
    // written the sizes, both lines would now read 65536.
    EXPECT_NE(db.find("MaxSegmentSQL=$20000\r\n"), std::string::npos);
    EXPECT_NE(db.find("MinZip=99999999\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(appIni()).find("Bin=0\r\n"), std::string::npos);
}

TEST_F(SettingsWindowTest, NumberFieldsFollowTheIntegerRuleAndTheRange) {
    struct Case {
        const char* typed;
        const char* written;
    };
    // The range is 65536 to 16777216. A number outside it moves to the nearer limit, so 1000
    // becomes 65536. Text that is not a number, or no text, gives 65536. Leading spaces are
    // skipped, and "$20000" is read as hexadecimal and written as 131072.
    const Case cases[] = {
        {"99999999", "16777216"}, {"abc", "65536"}, {"1000", "65536"},
        {"$20000", "131072"},     {"", "65536"},    {"  200000", "200000"},
    };
    for (const auto& c : cases) {
        // Every pass has to start from "$20000" again, because the OK at its end saves a new
        // number.
        WriteSuite();
        TForm1& form = Open();
        form.SpinEdit1->setFocus();
        SpinText(form.SpinEdit1)->selectAll();
        // The selected old number is deleted first, so the typed text stands alone. For the empty
        // case this leaves the field with nothing in it.
        QTest::keyClick(SpinText(form.SpinEdit1), Qt::Key_Backspace);
        QTest::keyClicks(SpinText(form.SpinEdit1), c.typed);
        // Enter in the field presses OK while the field still has the focus.
        ModalAnswerer answerer({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
        QTest::keyClick(SpinText(form.SpinEdit1), Qt::Key_Return);
        EXPECT_EQ(answerer.shown().size(), 2u) << c.typed;
        EXPECT_NE(ReadBytes(dbIni()).find("MaxSegmentSQL=" + std::string(c.written) + "\r\n"),
                  std::string::npos)
            << c.typed;
        form_.reset();
    }
}

TEST_F(SettingsWindowTest, StepsStayInTheRange) {
    WriteSuite();
    TForm1& form = Open();
    form.SpinEdit2->setValue(16777216);
    form.SpinEdit2->stepUp();
    EXPECT_EQ(form.SpinEdit2->value(), 16777216);
    // A value set from code is held to the range as well: 1 is raised to 65536, and the step down
    // from there has no effect.
    form.SpinEdit1->setValue(1);
    EXPECT_EQ(form.SpinEdit1->value(), 65536);
    form.SpinEdit1->stepDown();
    EXPECT_EQ(form.SpinEdit1->value(), 65536);
    form.close();
}

TEST_F(SettingsWindowTest, FailedIniWriteIsReportedAndTheCommandStillStarts) {
    // The database INI file lies in a folder that does not exist.
    const std::string missing = folder_.file("chybí") + "/DB.ini";
    WriteSuite(SuiteFile({"[Ini]", "Adresa=" + missing}));
    TForm1& form = Open(LaunchRecorderPath());
    // The name has to be filled in, because nothing could be loaded from the missing file and a
    // blank name would be refused before any write.
    form.Edit_Name->setText("sklad");
    // Four windows follow one another: the question, the failed file, the system's error number,
    // and the list of which files hold new values and which the old ones.
    const auto shown = ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return),
                                PressKey(Qt::Key_Return), PressKey(Qt::Key_Return)});
    ASSERT_EQ(shown.size(), 4u);
    const std::string failure =
        "Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \""_cp + missing +
        "\"...";
    EXPECT_EQ(shown[1].title, "Chyba");
    EXPECT_EQ(shown[1].labels, std::vector<std::string>{Shown(failure)});
    EXPECT_EQ(shown[2].labels, std::vector<std::string>{"2"}); // no such file or directory
    // The password file is listed with the old values although its own folder is there: after the
    // INI failure it is not written either.
    EXPECT_EQ(shown[3].labels,
              std::vector<std::string>{Shown("Nové hodnoty už obsahuje:\r\""_cp + appIni() +
                                             "\"\r\rPůvodní hodnoty zůstaly v:\r\""_cp + missing +
                                             "\"\r\"" + folder_.file("DB.dat") + "\"")});
    EXPECT_FALSE(form.isVisible());
    // What was written before the failure stays written.
    EXPECT_NE(ReadBytes(appIni()).find("Sekce=Databáze"_cp), std::string::npos);
    // A failed save does not hold back the command: it starts once the messages are answered and
    // the window has closed.
    EXPECT_TRUE(WaitForLaunchRecord(record()));
}

TEST_F(SettingsWindowTest, FailedPasswordWriteIsReportedAndTheOtherWritesGoOn) {
    const std::string missing = folder_.file("chybí") + "/DB.dat";
    WriteSuite(SuiteFile({"[Ini]", "Passw=" + missing}));
    TForm1& form = Open();
    form.Edit_Name->setText("dal");
    const auto shown = ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return),
                                PressKey(Qt::Key_Return), PressKey(Qt::Key_Return)});
    ASSERT_EQ(shown.size(), 4u);
    // Here the error number comes before the message that names the file, the other way round from
    // a failed INI write.
    EXPECT_EQ(shown[1].labels, std::vector<std::string>{"2"});
    EXPECT_EQ(shown[2].labels,
              std::vector<std::string>{Shown("Provedené změny se nepodařilo zapsat...\r\rChyba při "
                                             "zápisu do souboru \""_cp +
                                             missing + "\"...")});
    // Both INI files are on the list of new values, so a password that cannot be written costs
    // only its own file.
    EXPECT_EQ(shown[3].labels,
              std::vector<std::string>{
                  Shown("Nové hodnoty už obsahuje:\r\""_cp + appIni() + "\"\r\"" + dbIni() +
                        "\"\r\rPůvodní hodnoty zůstaly v:\r\""_cp + missing + "\"")});
    EXPECT_NE(ReadBytes(dbIni()).find("Database=dal\r\n"), std::string::npos);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SettingsWindowTest, UnreadablePasswordFileShowsTheErrorBeforeTheWindow) {
    // The cut leaves only the start of the file. What could still be read is kept, so the field
    // shows "a" out of "abcd", and the error is reported by its number.
    WriteSuite(kAppIni, kDbIni, PasswordFileBytes(5, "abcd").substr(0, 14));
    // Must be in place before Open(), as the error window appears while the settings window is
    // being opened.
    ModalAnswerer answerer({PressKey(Qt::Key_Return)});
    TForm1& form = Open();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].labels, std::vector<std::string>{"100"});
    EXPECT_EQ(form.Edit_Password->text(), "a");
    form.close();
}

// A database INI file that exists and cannot be read (a directory in its place): its error
// before the window, its fields disabled and showing nothing, and OK by the keyboard writes
// the other files but leaves it alone.
TEST_F(SettingsWindowTest, AFileThatCannotBeReadIsNamedAndLeftAloneByOk) {
    WriteSuite();
    std::filesystem::remove(dbIni());
    // A directory makes reading fail whoever runs the tests, while a file without read rights
    // could still be read by root.
    std::filesystem::create_directory(dbIni());
    ModalAnswerer answerer({PressKey(Qt::Key_Return)});
    TForm1& form = Open();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Chyba");
    EXPECT_EQ(answerer.shown()[0].labels,
              std::vector<std::string>{Shown(
                  "Soubor \""_cp + dbIni() +
                  "\" nelze přečíst...\r\rIs a directory\r\rJeho hodnoty okno neukazuje a tlačítko "
                  "OK tento soubor nepřepíše."_cp)});
    for (QWidget* field : std::initializer_list<QWidget*>{
             form.Edit_Host, form.Edit_User, form.Edit_Name, form.SpinEdit1, form.SpinEdit2}) {
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    }
    EXPECT_EQ(form.Edit_Host->text(), "");
    // With the host and user fields disabled, the password is the first field in the tab order
    // that can take the focus.
    EXPECT_TRUE(form.Edit_Password->hasFocus());
    EXPECT_TRUE(form.BitBtn_Ok->isEnabled());

    // Ctrl+A selects the old password, so the typed text replaces it instead of being added to it.
    QTest::keyClick(form.Edit_Password, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.Edit_Password, "nove");
    // The question is answered with Enter alone, and the report of success that follows shows that
    // "&Ano" is its default button.
    ModalAnswerer answers({PressKey(Qt::Key_Return), PressKey(Qt::Key_Return)});
    QTest::keyClick(form.Edit_Password, Qt::Key_Return);
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[1].labels, std::vector<std::string>{Shown(kSuccess)});
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(std::filesystem::is_directory(dbIni()));
    EXPECT_EQ(ReadBytes(passwordFile()), PasswordFileBytes(1234, "nove"));
}

// Without the application INI file, which names the other files, nothing can be saved: every
// field and OK are disabled, and the window closes with nothing written.
TEST_F(SettingsWindowTest, WithoutTheApplicationIniFileNothingIsSaved) {
    WriteSuite();
    std::filesystem::remove(appIni());
    std::filesystem::create_directory(appIni());
    // The application INI entry stays an empty string on both sides of the comparison, since there
    // is a directory in its place and no bytes to read. The directory itself is checked at the
    // end.
    const Snapshot before{"", ReadBytes(dbIni()), ReadBytes(passwordFile())};
    ModalAnswerer answerer({PressKey(Qt::Key_Return)});
    TForm1& form = Open();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_NE(answerer.shown()[0].labels.at(0).find(Shown("Soubor \""_cp + appIni())),
              std::string::npos);
    for (QWidget* control : std::initializer_list<QWidget*>{
             form.Edit_Host, form.Edit_User, form.Edit_Password, form.Edit_Name, form.BitBtn_Ok})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The fields and OK cannot have the focus, so Enter goes to whichever control received it. The
    // window must close without asking anything, as no answerer is waiting for a question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ((Snapshot{"", ReadBytes(dbIni()), ReadBytes(passwordFile())}), before);
    EXPECT_TRUE(std::filesystem::is_directory(appIni()));
}

TEST_F(SettingsWindowTest, EditsTakeOnlyWhatTheFilesCanHold) {
    WriteSuite();
    TForm1& form = Open();
    form.Edit_Host->clear();
    // The letters are sent as the text of key events without a key code, since they have no key
    // constants of their own here. "ž" and "ř" exist in code page 1250 and "日" does not, so it is
    // dropped and the letter after it is still accepted.
    for (const QString& typed :
         {QString::fromUtf8("ž"), QString::fromUtf8("日"), QString::fromUtf8("ř")})
        QTest::sendKeyEvent(QTest::Click, form.Edit_Host, Qt::Key_unknown, typed, Qt::NoModifier);
    EXPECT_EQ(form.Edit_Host->text(), QString::fromUtf8("žř"));
    form.close();
}

// The class that draws each kind of control.
const char* WidgetClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return "QLabel";
    case ControlKind::Panel:
        return "QFrame";
    case ControlKind::Button:
        return "QPushButton";
    case ControlKind::GroupBox:
        return "QGroupBox";
    case ControlKind::Edit:
    case ControlKind::PasswordEdit:
        return "QLineEdit";
    case ControlKind::SpinEdit:
        return "QSpinBox";
    }
    return "";
}

// The search goes through all levels, so controls inside a panel or group are found as well. The
// name is passed with its length and needs no terminating zero. The result is null when no widget
// has that object name.
QWidget* WidgetOf(const TForm1& form, const ControlLayout& control) {
    return form.findChild<QWidget*>(
        QString::fromLatin1(control.name.data(), qsizetype(control.name.size())));
}

TEST_F(SettingsWindowTest, EveryComponentIsBuiltAsTheWindowDescribesIt) {
    WriteSuite();
    TForm1& form = Open();
    EXPECT_EQ(form.geometry().size(), ToQSize(kSettingsWindowClient));
    // The size is also checked against plain numbers, because a wrong change to the layout
    // constant would change both sides of the comparison above.
    EXPECT_EQ(form.geometry().size(), QSize(327, 320));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // a fixed border
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    for (const ControlLayout* control : kSettingsControls) {
        SCOPED_TRACE(std::string(control->name));
        QWidget* widget = WidgetOf(form, *control);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(WidgetClassOf(control->kind)));
        // A control without a parent in the layout must lie directly on the window. Parents matter
        // for the checks below, since position and geometry are relative to them.
        EXPECT_EQ(widget->parentWidget(),
                  control->parent != nullptr ? WidgetOf(form, *control->parent) : &form);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Labels keep their designed place and grow to their text.
            EXPECT_EQ(label->pos(), ToQPoint(control->rect.topLeft()));
            EXPECT_EQ(label->size(), label->sizeHint());
            EXPECT_EQ(label->text(), ToQString(control->caption));
            EXPECT_EQ(label->buddy(), control->accessTarget != nullptr
                                          ? WidgetOf(form, *control->accessTarget)
                                          : nullptr);
        } else {
            EXPECT_EQ(widget->geometry(), ToQRect(control->rect));
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), ToQString(control->caption));
            EXPECT_EQ(button->icon().isNull(), control->picture == ButtonPicture::None);
            // The default button is recognised by its address in the layout, so exactly that entry
            // must be the default and every other button must not be.
            EXPECT_EQ(button->isDefault(), control == kSettingsDefaultButton);
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            EXPECT_EQ(group->title(), ToQString(control->caption));
        }
        // A group's bold font shows only in its caption.
        EXPECT_EQ(widget->font().bold(), control->kind == ControlKind::GroupBox);
    }
    // No label grows into the field beside it.
    for (QLabel* label : {form.Label5, form.Label6, form.Label7})
        EXPECT_LT(label->geometry().right(), form.SpinEdit1->geometry().left());
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4})
        EXPECT_LT(label->geometry().right(), form.Edit_Host->geometry().left());
    form.close();
}

TEST_F(SettingsWindowTest, FocusFollowsTheTabOrderAndTheAccessKeys) {
    WriteSuite();
    // The file turns the test button on. Without it the button would be disabled, Tab would pass
    // over it, and the order below would not hold.
    WriteBytes(folder_.file("libmysqlclient.so"), "");
    TForm1& form = Open();
    // The first field stands at the end again, so the last step checks that Tab wraps around from
    // the test button.
    const std::vector<QWidget*> order = {
        form.Edit_Host, form.Edit_User,     form.Edit_Password,
        form.Edit_Name, form.SpinEdit1,     form.SpinEdit2,
        form.BitBtn_Ok, form.BitBtn_Storno, form.BitBtn_Test_Pripojeni,
        form.Edit_Host};
    ASSERT_TRUE(form.Edit_Host->hasFocus());
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(order[i]->hasFocus()) << "step " << i;
    }
    struct Key {
        Qt::Key key;
        QWidget* target;
    };
    // The host field comes last because the round of Tabs ended there. By then the focus has moved
    // elsewhere, so Alt+H has to bring it back.
    const Key keys[] = {{Qt::Key_U, form.Edit_User}, {Qt::Key_P, form.Edit_Password},
                        {Qt::Key_N, form.Edit_Name}, {Qt::Key_A, form.SpinEdit1},
                        {Qt::Key_V, form.SpinEdit2}, {Qt::Key_H, form.Edit_Host}};
    for (const auto& k : keys) {
        QTest::keyClick(&form, k.key, Qt::AltModifier);
        // For a spin box the focus may be reported by the line edit inside it, so a focused
        // descendant counts as well.
        EXPECT_TRUE(k.target->hasFocus() || k.target->isAncestorOf(QApplication::focusWidget()))
            << k.key;
    }
    form.close();
}

// Enter presses the button that has the focus, and the focused button shows it; the default
// button, OK, answers Enter only while the focus is on a field. Tab and Enter, as a user does.
TEST_F(SettingsWindowTest, EnterPressesTheFocusedButton) {
    WriteSuite();
    WriteBytes(folder_.file("libmysqlclient.so"), ""); // the test button is on
    const Snapshot before = Files();
    // Starts from the host field in a new window, so 3 Tabs reach the name, 7 reach Storno and 8
    // reach the test button. Each Tab goes to the widget that has the focus at that moment. The
    // lambda uses form_ itself and so works for every window opened below.
    const auto tabTo = [this](int tabs) {
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(form_->focusWidget(), Qt::Key_Tab);
        return form_->focusWidget();
    };

    { // In a field: OK asks its question.
        TForm1& form = Open(LaunchRecorderPath());
        QWidget* focused = tabTo(3);
        ASSERT_EQ(focused, form.Edit_Name);
        EXPECT_TRUE(form.BitBtn_Ok->isDefault());
        // The answer is no, so that the files stay as they were for the comparison at the end.
        ModalAnswerer answerer({ClickButton("&Ne")});
        QTest::keyClick(focused, Qt::Key_Return);
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].labels, std::vector<std::string>{Shown(kQuestion)});
        form_.reset();
    }
    { // On Storno: the window closes and nothing is written, whatever Enter comes next.
        TForm1& form = Open(LaunchRecorderPath());
        form.Edit_Host->setText("changed");
        QWidget* focused = tabTo(7);
        ASSERT_EQ(focused, form.BitBtn_Storno);
        // Checked first, so that a fault cannot leave OK's question waiting for an answer.
        ASSERT_TRUE(form.BitBtn_Storno->isDefault());
        ASSERT_FALSE(form.BitBtn_Ok->isDefault());
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
        form_.reset();
    }
    { // On the test button: the connection test runs (no client library is loaded here).
        TForm1& form = Open(LaunchRecorderPath());
        QWidget* focused = tabTo(8);
        ASSERT_EQ(focused, form.BitBtn_Test_Pripojeni);
        ASSERT_TRUE(form.BitBtn_Test_Pripojeni->isDefault());
        // The library file is empty and cannot be loaded, so the connection test ends in one error
        // window, which needs one answer.
        ModalAnswerer answerer({PressKey(Qt::Key_Return)});
        QTest::keyClick(focused, Qt::Key_Return);
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, "Chyba");
        EXPECT_TRUE(form.isVisible());
        // Back in a field, OK is the default button again.
        tabTo(1);
        EXPECT_TRUE(form.BitBtn_Ok->isDefault());
        form_.reset();
    }
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(WaitForLaunchRecord(record(), 100));
}

// A copied line brings its line break along; pasted into a field, the break is dropped, and
// what OK writes is what the field shows.
TEST_F(SettingsWindowTest, APastedLineBreakIsDropped) {
    WriteSuite();
    TForm1& form = Open();
    struct Paste {
        QLineEdit* edit;
        QString clipboard;
        QString shown;
    };
    // The breaks stand at the start, in the middle and at the end, as "\r\n", "\n" and "\r". They
    // are removed and not replaced by spaces, so "ta\r\njne\n" becomes "tajne".
    const Paste pastes[] = {
        {form.Edit_Host, "db.sada.cz\r\n", "db.sada.cz"},
        {form.Edit_User, QString::fromUtf8("účetní\n"), QString::fromUtf8("účetní")},
        {form.Edit_Password, "ta\r\njne\n", "tajne"},
        {form.Edit_Name, "\nsklad\r", "sklad"},
    };
    for (const Paste& p : pastes) {
        p.edit->setFocus();
        p.edit->selectAll();
        QGuiApplication::clipboard()->setText(p.clipboard);
        // The text goes through the clipboard and Ctrl+V, the way a user pastes it. Setting it
        // from code would not pass through the paste handling.
        QTest::keyClick(p.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(p.edit->text(), p.shown) << p.edit->objectName().toStdString();
    }
    ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    const std::string db = ReadBytes(dbIni());
    // The three keys are searched for as one run of lines, so a stray break inside a value would
    // make the search fail.
    EXPECT_NE(db.find("Host=db.sada.cz\r\nUser=účetní\r\nDatabase=sklad\r\n"_cp), std::string::npos)
        << db;
    EXPECT_EQ(ReadBytes(passwordFile()), PasswordFileBytes(1234, "tajne"));
}

// What the files hold comes back whole: a password longer than an edit's usual limit is
// written back unchanged by an OK that did not touch it.
TEST_F(SettingsWindowTest, ALongPasswordIsKeptWhole) {
    // A QLineEdit holds 32767 characters unless told otherwise, so 40000 would be cut at opening
    // and OK would then save the shortened password.
    const std::string password = PasswordFileBytes(99, std::string(40000, 'p'));
    WriteSuite(kAppIni, kDbIni, password);
    TForm1& form = Open();
    EXPECT_EQ(form.Edit_Password->text().size(), 40000);
    ClickOk({ClickButton("&Ano"), PressKey(Qt::Key_Return)});
    EXPECT_EQ(ReadBytes(passwordFile()), password);
}

// A section name with "]" could be written but never read back: OK refuses it before its
// question, names the key to mend, and writes nothing.
TEST_F(SettingsWindowTest, ASectionThatCouldNotBeReadBackIsRefused) {
    WriteSuite(SuiteFile({"[Ini]", "Sekce=Ucty]2"}));
    const Snapshot before = Files();
    TForm1& form = Open(LaunchRecorderPath());
    // No section of this name exists in the database INI file, so the name field is empty. Filling
    // it in keeps the refusal of a blank name from appearing instead of the one meant here.
    form.Edit_Name->setText("sklad");
    const auto shown = ClickOk({PressKey(Qt::Key_Return)});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Chyba");
    ASSERT_EQ(shown[0].labels.size(), 1u);
    // Only the two facts a user needs are looked for, the refused name and its key, so the rest of
    // the wording may change.
    EXPECT_NE(shown[0].labels[0].find("Ucty]2"), std::string::npos);
    EXPECT_NE(shown[0].labels[0].find("Sekce"), std::string::npos);
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(WaitForLaunchRecord(record(), 100));
}

// What the settings window's handlers do, without a toolkit: each message they would show is
// recorded with its kind and buttons, and answered as a user would. Runs in every tree.

#include "ui/SettingsActions.h"

#include "clientlib/ClientLibraryFile.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"
#include "tests/support/Files.h"
#include "ui/MessageTypes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace dbs;
using namespace dbs::test;

namespace {

struct Shown {
    std::string text;
    MessageKind kind;
    MessageButtons buttons;
};

// Records every message and answers the question with answer.
class RecordedMessages {
public:
    explicit RecordedMessages(ModalResult answer = kResultYes) : answer_(answer) {}

    MessageWindowFunction function() {
        // The function captures this, so the RecordedMessages object must outlive every call made
        // through it and must stay where it is.
        return [this](const std::string& text, MessageKind kind, MessageButtons buttons) {
            shown.push_back({text, kind, buttons});
            // Only a message with the Yes and No buttons gets the chosen answer; the others are
            // closed with OK, so a warning shown before the question does not use the answer up.
            return buttons == kButtonsYesNo ? answer_ : kResultOk;
        };
    }

    std::vector<Shown> shown;

private:
    ModalResult answer_;
};

const std::string kQuestion =
    "Provedené změny jsou nevratné !!!\r\rJejich nesprávné zadání může způsobit nefunkčnost "
    "celého programu !\r\rChcete přesto pokračovat ?"_cp;
// Serves as the starting content and also as the measure of an untouched file: tests of a refused
// save compare the bytes with it.
const std::string kDbIniBefore = "[Db]\r\nHost=stary\r\nDatabase=sklad\r\n";

// Gives each test a folder of its own with the two INI files. The application INI file names the
// section Db and no address, so the database INI file is the DB.ini beside the program. DB.dat is
// not created.
class SettingsActions : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(folder_.file("dbsettings.ini"), "[Ini]\r\nSekce=Db\r\n");
        WriteBytes(folder_.file("DB.ini"), kDbIniBefore);
    }
    // No such file is created; the path only tells the code which folder to look in.
    std::string program() const { return folder_.file("dbsettings.exe"); }

    TempFolder folder_;
};

TEST_F(SettingsActions, OkAsksFirstAndWritesOnlyWhenAnsweredYes) {
    struct Case {
        const char* what;
        ModalResult answer;
        bool written;
    };
    for (const Case& c : {Case{"yes", kResultYes, true}, Case{"no", kResultNo, false},
                          Case{"close box", kResultCancel, false}}) {
        SCOPED_TRACE(c.what);
        // The files are written anew for each case. The first case saves "novy", and without this
        // the case answered No would find that host in the file and look as if it had saved.
        SetUp();
        RecordedMessages messages(c.answer);
        Settings settings = LoadWindowSettings(program(), messages.function());
        // The edits go into a copy, as they would from the window's fields, while settings keeps
        // what was loaded.
        DatabaseSettings fields = settings.Values;
        fields.Host = "novy";
        // The window closes only after the question was answered Yes.
        EXPECT_EQ(ConfirmAndSave(settings, fields, messages.function()), c.written);
        ASSERT_GE(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kQuestion);
        EXPECT_EQ(messages.shown[0].kind, kKindWarning);
        EXPECT_EQ(messages.shown[0].buttons, kButtonsYesNo);
        // The line end is part of the search, so a longer host that merely begins with "novy"
        // would not pass.
        const bool hostWritten =
            ReadBytes(folder_.file("DB.ini")).find("Host=novy\r\n") != std::string::npos;
        EXPECT_EQ(hostWritten, c.written);
        if (c.written) {
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_EQ(messages.shown[1].text, "Provedené změny byly úspěšně zapsány..."_cp.str());
            EXPECT_EQ(messages.shown[1].kind, kKindInformation);
        } else {
            // Any answer but Yes ends the matter: no message about success or failure follows the
            // question.
            EXPECT_EQ(messages.shown.size(), 1u);
        }
    }
}

// The suite connects on port 3306 only: a port or a blank in the host is said before the
// question, and the answer still decides.
TEST_F(SettingsActions, APortOrABlankInTheHostIsSaidBeforeTheQuestion) {
    // The list holds character pointers, and each turn builds a string of its own from one of
    // them.
    for (const std::string host : {"server:3307", "my server"}) {
        SCOPED_TRACE(host);
        SetUp();
        RecordedMessages messages(kResultYes);
        Settings settings = LoadWindowSettings(program(), messages.function());
        DatabaseSettings fields = settings.Values;
        fields.Host = host;
        EXPECT_TRUE(ConfirmAndSave(settings, fields, messages.function()));
        // The warning about the host, the question and the report of success, in that order.
        ASSERT_EQ(messages.shown.size(), 3u);
        // With position 0, rfind can match only at the very start, so this tests the beginning of
        // the text. The rest is left open, as the two hosts have different faults to name.
        EXPECT_EQ(messages.shown[0].text.rfind("Název serveru \""_cp + host + "\" obsahuje "_cp, 0),
                  0u)
            << messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].kind, kKindWarning);
        EXPECT_EQ(messages.shown[0].buttons, kButtonsOk);
        EXPECT_EQ(messages.shown[1].text, kQuestion);
        // The warning does not correct anything: the host is written just as it was entered, port
        // or blank included.
        EXPECT_NE(ReadBytes(folder_.file("DB.ini")).find("Host=" + host + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(SettingsActions, AValueThatCannotBeWrittenIsRefusedBeforeTheQuestion) {
    struct Case {
        const char* what;
        // A pointer to a member lets each row of the table name the field that it spoils.
        std::string DatabaseSettings::*field;
        std::string value;
        std::string message;
    };
    const Case cases[] = {
        {"no name", &DatabaseSettings::Database, " ", "Nebyl zadán název databáze..."_cp},
        {"line break", &DatabaseSettings::Host, "a\nb", ""},
    };
    // The files are not rewritten between the cases, which works because a refused save must leave
    // them alone; the last check of each turn confirms it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedMessages messages;
        Settings settings = LoadWindowSettings(program(), messages.function());
        DatabaseSettings fields = settings.Values;
        fields.*c.field = c.value;
        // False keeps the window open, so the user can correct the value.
        EXPECT_FALSE(ConfirmAndSave(settings, fields, messages.function()));
        // The refusal is the only message, which shows that the question was never asked although
        // Yes was ready as the answer.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, kKindError);
        EXPECT_EQ(messages.shown[0].buttons, kButtonsOk);
        // A case with an empty message checks the kind and the buttons but leaves the wording
        // open.
        if (!c.message.empty()) {
            EXPECT_EQ(messages.shown[0].text, c.message);
        }
        EXPECT_EQ(ReadBytes(folder_.file("DB.ini")), kDbIniBefore);
    }
}

TEST_F(SettingsActions, AFailedWriteIsReportedAndTheWindowStillCloses) {
    // The database INI file in a folder that does not exist.
    const std::string missing = JoinPath(folder_.file("chybi"), "DB.ini");
    // Replaces the fixture's file with one that gives the address of the database INI file, so the
    // DB.ini beside the program is no longer the one to be saved.
    WriteBytes(folder_.file("dbsettings.ini"), "[Ini]\r\nSekce=Db\r\nAdresa=" + missing + "\r\n");
    RecordedMessages messages;
    Settings settings = LoadWindowSettings(program(), messages.function());
    DatabaseSettings fields = settings.Values;
    // A blank name is refused before the question, and the write that has to fail here would then
    // never be tried.
    fields.Database = "sklad";
    // True although the write failed: the result says that the question was answered Yes, not that
    // the values were saved.
    EXPECT_TRUE(ConfirmAndSave(settings, fields, messages.function()));
    // The question, the file that failed, the system's error, and last the list of which files
    // hold new values and which the old.
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[1].text,
              "Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \""_cp +
                  missing + "\"..."_cp);
    EXPECT_EQ(messages.shown[1].kind, kKindError);
    EXPECT_EQ(messages.shown[2].kind, kKindError);
    EXPECT_FALSE(messages.shown[2].text.empty()); // the system's error number
    // The application INI file was written before the failure; the others keep their values.
    EXPECT_EQ(messages.shown[3].text, "Nové hodnoty už obsahuje:\r\""_cp +
                                          folder_.file("dbsettings.ini") +
                                          "\"\r\rPůvodní hodnoty zůstaly v:\r\""_cp + missing +
                                          "\"\r\"" + folder_.file("DB.dat") + "\"");
    EXPECT_EQ(messages.shown[3].kind, kKindError);
}

// A save whose check after the rename found another file there: the save happened, so no
// window says that the changes could not be written; the file is among those with the new
// values, and the ones after it, which the save did not reach, keep the old ones.
TEST_F(SettingsActions, ASaveThatHappenedIsNotReportedAsAFailedWrite) {
    RecordedMessages messages;
    const Settings settings = LoadWindowSettings(program(), messages.function());
    const std::string db = folder_.file("DB.ini");
    // The outcome is handed over directly, since a replacement by another program in the moment
    // after the rename cannot be staged through ConfirmAndSave. The special code is what separates
    // this case from a failed write, where DB.ini would stand among the files with the old values.
    ReportSaveOutcome(settings, {{FileFailure::File::DatabaseIni, db, kSavedButReplaced}},
                      messages.function());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "Změny byly zapsány, ale hned poté soubor nahradil jiný program nebo jiná "
              "pracovní stanice...\rZkontrolujte prosím jeho obsah."_cp);
    EXPECT_EQ(messages.shown[0].kind, kKindError);
    EXPECT_EQ(messages.shown[1].text,
              "Nové hodnoty už obsahuje:\r\""_cp + folder_.file("dbsettings.ini") + "\"\r\"" + db +
                  "\"\r\rPůvodní hodnoty zůstaly v:\r\""_cp + folder_.file("DB.dat") + "\"");
}

TEST(StartProblems, APathOrCommandOutsideWindows1250IsReported) {
    struct Case {
        bool pathHeld;
        bool commandHeld;
        bool goesOn;
        std::size_t messages;
    };
    // Only the path decides whether the program goes on; a command that is not held is reported
    // and then passed over. When both are not held, one message is shown, not two.
    for (const Case& c : {Case{true, true, true, 0}, Case{true, false, true, 1},
                          Case{false, true, false, 1}, Case{false, false, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.pathHeld << c.commandHeld);
        RecordedMessages messages;
        EXPECT_EQ(ReportStartProblems(c.pathHeld, c.commandHeld, messages.function()), c.goesOn);
        ASSERT_EQ(messages.shown.size(), c.messages);
        for (const Shown& shown : messages.shown)
            EXPECT_EQ(shown.kind, kKindError);
    }
}

TEST_F(SettingsActions, TheTestButtonNeedsANameAndTheClientLibrary) {
    // This must come before the library file is written: the name is good, so the missing file
    // alone makes the test unavailable.
    EXPECT_FALSE(ConnectionTestAvailable(program(), "sklad")); // no library yet
    // An empty file is enough, so availability depends on the file being there and not on whether
    // it can be loaded.
    WriteBytes(folder_.file(kClientLibraryFileName), "");
    EXPECT_TRUE(ConnectionTestAvailable(program(), "sklad"));
    EXPECT_TRUE(ConnectionTestAvailable(program(), " x "));
    EXPECT_FALSE(ConnectionTestAvailable(program(), ""));
    // Tabs and control characters such as \x1f count as blank, so this name is as good as empty,
    // while " x " above still holds a character that counts.
    EXPECT_FALSE(ConnectionTestAvailable(program(), " \t\x1f"));
}

} // namespace

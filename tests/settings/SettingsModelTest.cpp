// The settings model without widgets: what it refuses before anything is written, what a
// save writes and where a failure stops it, and that a save killed at any moment leaves each
// file wholly old or wholly new.

#include "settings/SettingsModel.h"

#include "platform/Cp1250Literal.h"
#include "settings/PasswordFile.h"
#include "tests/support/Files.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

class SettingsModelTest : public ::testing::Test {
protected:
    // Settings of a program folder as the window would have read them.
    Settings InFolder(const std::string& folder) const {
        Settings s;
        s.Config.AppIniPath = folder + "/dbsettings.ini";
        s.Config.DbIniPath = folder + "/DB.ini";
        s.Config.PasswordFilePath = folder + "/DB.dat";
        s.Config.SectionName = "Databáze"_cp;
        s.Config.BinEnabled = true;
        s.Config.PasswordKey = 7;
        s.Values = {"db.sada.cz", "účetní"_cp, "tajné"_cp, "sklad", 70000, 1};
        return s;
    }

    TempFolder folder_;
};

} // namespace

TEST_F(SettingsModelTest, ProblemsAreFoundBeforeAnythingIsWritten) {
    const std::string section = "Databáze"_cp;
    struct Case {
        const char* what;
        std::function<void(Settings&, std::string&)> change;
        const char* found; // a part of the message; nullptr: no problem
    };
    const Case cases[] = {
        {"as read", [](Settings&, std::string&) {}, nullptr},
        {"blank name", [](Settings& s, std::string&) { s.Values.Database = "   "; }, "Nebyl zad"},
        {"tab as name", [](Settings& s, std::string&) { s.Values.Database = "\t"; }, nullptr},
        {"host with LF", [](Settings& s, std::string&) { s.Values.Host = "a\nb"; }, "\"Host\""},
        {"user with CR", [](Settings& s, std::string&) { s.Values.User = "a\r"; }, "\"User\""},
        {"password with NUL",
         [](Settings& s, std::string&) { s.Values.Password = std::string("a\0b", 3); },
         "\"Password\""},
        {"name with CRLF", [](Settings& s, std::string&) { s.Values.Database = "x\r\n"; },
         "\"Name\""},
        {"section with ]", [](Settings&, std::string& dbSection) { dbSection = "Ucty]2"; },
         "Ucty]2"},
        {"section with LF", [](Settings&, std::string& dbSection) { dbSection = "A\nB"; }, "Sekce"},
        {"Czech section", [](Settings&, std::string& dbSection) { dbSection = "Účty 2"_cp; },
         nullptr},
    };
    for (const Case& c : cases) {
        Settings settings = InFolder(folder_.path());
        std::string dbSection = section;
        c.change(settings, dbSection);
        const auto problem = SettingsProblem(settings, dbSection);
        if (c.found == nullptr) {
            EXPECT_FALSE(problem) << c.what << ": " << problem.value_or("");
        } else {
            ASSERT_TRUE(problem) << c.what;
            EXPECT_NE(problem->find(c.found), std::string::npos) << c.what << ": " << *problem;
        }
    }
}

// Each file is written in one piece; an INI file that cannot be written stops the writes that
// follow, the password file comes last.
TEST_F(SettingsModelTest, AFailureStopsWhatItShould) {
    using File = FileFailure::File;
    const std::string missing = folder_.file("chybí"_cp) + "/x";
    const std::pair<std::string ConfigurationValues::*, File> cases[] = {
        {&ConfigurationValues::AppIniPath, File::ApplicationIni},
        {&ConfigurationValues::DbIniPath, File::DatabaseIni},
        {&ConfigurationValues::PasswordFilePath, File::PasswordFile},
    };
    for (const auto& [path, file] : cases) {
        TempFolder folder;
        Settings settings = InFolder(folder.path());
        settings.Config.*path = missing;
        const auto failures = SaveSettings(settings, "Databáze"_cp);
        ASSERT_EQ(failures, (std::vector<FileFailure>{{file, missing, ENOENT}}));
        const bool appWritten = file != File::ApplicationIni;
        const bool dbWritten = file == File::PasswordFile;
        EXPECT_EQ(::access(settings.Config.AppIniPath.c_str(), F_OK) == 0, appWritten);
        EXPECT_EQ(::access(settings.Config.DbIniPath.c_str(), F_OK) == 0, dbWritten);
        EXPECT_NE(::access(folder.file("DB.dat").c_str(), F_OK), 0);
    }
}

TEST_F(SettingsModelTest, SavedSettingsLoadBackTheSame) {
    const Settings saved = InFolder(folder_.path());
    ASSERT_TRUE(SaveSettings(saved, "Databáze"_cp).empty());
    WriteBytes(folder_.file("dbsettings.ini"),
               "[Ini]\r\nBin=1\r\n"); // the paths by default: beside the program
    const Settings loaded = LoadSettings(folder_.file("dbsettings"));
    EXPECT_TRUE(loaded.ReadFailures.empty());
    DatabaseSettings expected = saved.Values;
    expected.MinZip = kSizeMinimum; // brought into the range when written
    EXPECT_EQ(loaded.Values, expected);
    EXPECT_EQ(loaded.Config.PasswordKey, 7);
}

// A save killed at any moment leaves each of the three files wholly as it was or wholly new,
// also when the kill falls between two files.
TEST_F(SettingsModelTest, AKilledSaveLeavesEachFileOldOrNew) {
    Settings old = InFolder(folder_.path());
    old.Values = {"stary", "stary", "stare", "stara", 65536, 65536};
    Settings changed = InFolder(folder_.path());
    changed.Config.RawAdresa = "DB.ini";
    const std::string section = "Databáze"_cp;

    const auto snapshot = [this] {
        return std::vector<std::string>{ReadBytes(folder_.file("dbsettings.ini")),
                                        ReadBytes(folder_.file("DB.ini")),
                                        ReadBytes(folder_.file("DB.dat"))};
    };
    ASSERT_TRUE(SaveSettings(changed, section).empty());
    const auto newFiles = snapshot();
    for (const char* name : {"dbsettings.ini", "DB.ini", "DB.dat"})
        ::unlink(folder_.file(name).c_str());
    ASSERT_TRUE(SaveSettings(old, section).empty());
    const auto oldFiles = snapshot();

    // Kill moments spread over the time a whole save takes.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveSettings(old, section).empty());
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - begin)
                          .count();
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> moment(0, std::max<long>(span, 1) * 3 / 2);
    int mixed = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(SaveSettings(changed, section).empty() ? 0 : 1);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const auto now = snapshot();
        int fresh = 0;
        for (std::size_t f = 0; f < now.size(); ++f) {
            ASSERT_TRUE(now[f] == oldFiles[f] || now[f] == newFiles[f]) << "file " << f;
            fresh += now[f] == newFiles[f];
        }
        mixed += fresh == 1 || fresh == 2;
        ASSERT_TRUE(SaveSettings(old, section).empty());
    }
    RecordProperty("rounds_killed_between_files", mixed);
}

// A settings file that exists and cannot be read (here a directory in its place, which fails
// also for root): loading names it with the system's error and keeps the defaults, and a save
// leaves it alone, so that nothing is written over values that could not be read. A missing
// file or folder is no failure: its values are the defaults, as the suite reads them.

#include "settings/SettingsModel.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "settings/PasswordFile.h"
#include "tests/support/Files.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace dbs;
using namespace dbs::test;

namespace {

using File = FileFailure::File;

const std::string kAppIni = "[Ini]\r\nBin=1\r\n";
const std::string kDbIni =
    "[Databáze]\r\nHost=db.sada.cz\r\nUser=účetní\r\nDatabase=sklad\r\nMaxSegmentSQL=131072\r\n"
    "MinZip=131072\r\n"_cp;

struct Folder {
    TempFolder folder;
    std::string path(const char* name) const { return folder.file(name); }
    std::string program() const { return folder.file("dbsettings"); }
};

// The program folder with every file, and a directory in place of unreadable (if any).
void WriteSuite(const Folder& f, std::optional<File> unreadable) {
    const std::pair<File, std::pair<const char*, std::string>> files[] = {
        {File::ApplicationIni, {"dbsettings.ini", kAppIni}},
        {File::DatabaseIni, {"DB.ini", kDbIni}},
        {File::PasswordFile, {"DB.dat", PasswordFileContents(7, "tajné"_cp)}}};
    for (const auto& [file, named] : files) {
        if (file == unreadable)
            ASSERT_TRUE(std::filesystem::create_directory(NativePath(f.path(named.first))));
        else
            WriteBytes(f.path(named.first), named.second);
    }
}

} // namespace

TEST(UnreadableFiles, AreNamedWithTheirErrorAndLeftAloneBySaving) {
    const struct Case {
        File unreadable;
        const char* name;
        DatabaseSettings values; // as read
        // What a save writes of the other files: the password file, the database INI file.
        bool passwordWritten, dbIniWritten;
    } cases[] = {
        {File::ApplicationIni, "dbsettings.ini", {}, false, false},
        {File::DatabaseIni,
         "DB.ini",
         {"", "", "tajné"_cp, "", kDefaultFileSize, kDefaultFileSize},
         true,
         false},
        {File::PasswordFile,
         "DB.dat",
         {"db.sada.cz", "účetní"_cp, "", "sklad", 131072, 131072},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        WriteSuite(f, c.unreadable);
        Settings settings = LoadSettings(f.program(), "PC");
        EXPECT_EQ(settings.ReadFailures,
                  (std::vector<FileFailure>{{c.unreadable, f.path(c.name), EISDIR}}));
        EXPECT_EQ(settings.Values, c.values);
        EXPECT_FALSE(WasRead(settings, c.unreadable));

        settings.Values = {"jinde", "jiný"_cp, "nové"_cp, "dal", 200000, 200000};
        EXPECT_EQ(SaveSettings(settings, "Databáze"_cp), std::vector<FileFailure>{});
        EXPECT_TRUE(std::filesystem::is_directory(NativePath(f.path(c.name))));
        if (c.unreadable == File::ApplicationIni) {
            EXPECT_EQ(ReadBytes(f.path("DB.ini")), kDbIni);
        } else {
            EXPECT_NE(ReadBytes(f.path("dbsettings.ini")), kAppIni); // its five keys written
        }
        if (c.unreadable != File::PasswordFile) {
            EXPECT_EQ(ReadBytes(f.path("DB.dat")) == PasswordFileContents(7, "nové"_cp),
                      c.passwordWritten);
        }
        if (c.unreadable != File::DatabaseIni) {
            EXPECT_EQ(ReadBytes(f.path("DB.ini")).find("Host=jinde") != std::string::npos,
                      c.dbIniWritten);
        }
    }
}

TEST(UnreadableFiles, AMissingFileOrFolderIsNoFailure) {
    Folder f;
    WriteBytes(f.path("dbsettings.ini"), "[Ini]\r\nAdresa=" + f.path("chybí/DB.ini") +
                                             "\r\nPassw=" + f.path("DB.dat/x") + "\r\n");
    WriteBytes(f.path("DB.dat"), "");
    const Settings settings = LoadSettings(f.program(), "PC");
    EXPECT_EQ(settings.ReadFailures, std::vector<FileFailure>{});
    EXPECT_EQ(settings.Values, DatabaseSettings{});
}

// After a save that fails partway, the files before the failure hold the new values and the
// failed one and those after it the old ones; a file that was not read is in neither list.
TEST(UnreadableFiles, AFailedSaveSaysWhichFilesHoldTheNewValues) {
    Folder f;
    WriteSuite(f, std::nullopt);
    Settings settings = LoadSettings(f.program(), "PC");
    ASSERT_EQ(settings.ReadFailures, std::vector<FileFailure>{});
    const std::string app = f.path("dbsettings.ini");
    const std::string db = f.path("DB.ini");
    const std::string dat = f.path("DB.dat");
    using Split = std::pair<std::vector<std::string>, std::vector<std::string>>;
    const auto split = [&](const std::vector<FileFailure>& failures) {
        const FilesOfSave files = FilesAfterSave(settings, failures);
        return Split{files.NewValues, files.OldValues};
    };
    EXPECT_EQ(split({}), (Split{{app, db, dat}, {}}));
    EXPECT_EQ(split({{File::ApplicationIni, app, EIO}}), (Split{{}, {app, db, dat}}));
    EXPECT_EQ(split({{File::DatabaseIni, db, ENOSPC}}), (Split{{app}, {db, dat}}));
    EXPECT_EQ(split({{File::PasswordFile, dat, EIO}}), (Split{{app, db}, {dat}}));
    // A save that happened, whose check found another file or other bytes: written, and the
    // save stopped after it.
    EXPECT_EQ(split({{File::DatabaseIni, db, kSavedButReplaced}}), (Split{{app, db}, {dat}}));
    EXPECT_EQ(split({{File::PasswordFile, dat, kSavedButOtherBytes}}), (Split{{app, db, dat}, {}}));
    settings.ReadFailures = {{File::DatabaseIni, db, EIO}};
    EXPECT_EQ(split({{File::PasswordFile, dat, EIO}}), (Split{{app}, {dat}}));
}

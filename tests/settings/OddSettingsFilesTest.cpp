// A FIFO or a device at the path of a settings file: loading the settings reads it as absent
// at once (the password file's failure names the file), and saving refuses it. Nothing blocks,
// nothing grows.

#include "platform/InputFile.h"
#include "settings/ErrorWindow.h"
#include "settings/PasswordFile.h"
#include "settings/SettingsModel.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace dbs;
using namespace dbs::test;

namespace {

using File = FileFailure::File;

// What the child found wrong; 0 when all held.
enum Failure { kSetup = 1, kRead, kPasswordFailure, kPasswordText, kSave };

const std::string kNotRegularPassword =
    "\" není obyčejný soubor (je to roura nebo zařízení)...\rHeslo z něj nelze načíst."_cp;

// Loading and saving as the settings window does, with an odd entry at the path of file.
int LoadAndSave(const std::string& program, const std::string& oddPath, File file) {
    if (!CapMemory())
        return kSetup;
    std::optional<FileFailure> passwordFailure;
    Settings settings = LoadSettings(program, passwordFailure);
    if (settings.Config.RawAdresa != "" || settings.Config.SectionName != "Databáze"_cp ||
        settings.Values.Host != "" || settings.Values.Password != "")
        return kRead;
    const bool oddPassword = file == File::PasswordFile;
    if (passwordFailure !=
        (oddPassword
             ? std::optional<FileFailure>(FileFailure{File::PasswordFile, oddPath, kNotRegularFile})
             : std::nullopt))
        return kPasswordFailure;
    if (PasswordReadFailureText(oddPath, kNotRegularFile) !=
        "Soubor hesla \""_cp + oddPath + kNotRegularPassword)
        return kPasswordText;
    settings.Values.Database = "sklad";
    const std::vector<FileFailure> expected = {{file, oddPath, kNotRegularFile}};
    if (SaveSettings(settings, settings.Config.SectionName) != expected)
        return kSave;
    return 0;
}

} // namespace

TEST(OddSettingsFiles, AreReadAsAbsentAtOnceAndRefusedOnSaving) {
    const std::pair<File, const char*> files[] = {{File::ApplicationIni, "setup.ini"},
                                                  {File::DatabaseIni, "DB.ini"},
                                                  {File::PasswordFile, "DB.dat"}};
    for (const bool fifo : {true, false})
        for (const auto& [file, name] : files) {
            SCOPED_TRACE(testing::Message() << (fifo ? "FIFO " : "/dev/zero as ") << name);
            TempFolder folder;
            const std::string path = folder.file(name);
            if (fifo) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            } else {
                ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
            }
            EXPECT_EQ(RunInChild([&] { return LoadAndSave(folder.file("setup"), path, file); }, 30),
                      0);
        }
}

// The error window of a password file read: the file named, not error 22.
TEST(OddSettingsFiles, ThePasswordFileIsNamedInTheErrorWindow) {
    TempFolder folder;
    const std::string path = folder.file("DB.dat");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> shown;
    const ErrorWindowFunction previous =
        SetErrorWindow([&shown](const std::string& text) { shown.push_back(text); });
    std::int32_t key = 5;
    EXPECT_EQ(PasswordFileRead(path, key), "");
    SetErrorWindow(previous);
    EXPECT_EQ(key, 5);
    EXPECT_EQ(shown, std::vector<std::string>{"Soubor hesla \""_cp + path + kNotRegularPassword});
}

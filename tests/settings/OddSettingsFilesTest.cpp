// A FIFO or a device at the path of a settings file: loading the settings gives a read failure
// that names it at once, its values stay the defaults, and saving leaves it alone. Nothing
// blocks, nothing grows.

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
enum Failure { kSetup = 1, kRead, kReadFailure, kPasswordText, kSave };

const std::string kNotRegularPassword =
    "\" není obyčejný soubor (je to roura nebo zařízení)...\rHeslo z něj nelze načíst."_cp;

// Loading and saving as the settings window does, with an odd entry at the path of file.
int LoadAndSave(const std::string& program, const std::string& oddPath, File file) {
    if (!CapMemory())
        return kSetup;
    Settings settings = LoadSettings(program);
    if (settings.Config.RawAdresa != "" || settings.Config.SectionName != "Databáze"_cp ||
        settings.Values.Host != "" || settings.Values.Password != "")
        return kRead;
    if (settings.ReadFailures != std::vector<FileFailure>{{file, oddPath, kNotRegularFile}})
        return kReadFailure;
    if (PasswordReadFailureText(oddPath, kNotRegularFile) !=
        "Soubor hesla \""_cp + oddPath + kNotRegularPassword)
        return kPasswordText;
    settings.Values.Database = "sklad";
    if (!SaveSettings(settings, settings.Config.SectionName).empty())
        return kSave;
    return 0;
}

} // namespace

TEST(OddSettingsFiles, FailToReadAtOnceAndAreLeftAloneOnSaving) {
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
            struct stat st {};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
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

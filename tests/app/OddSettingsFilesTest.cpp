// A FIFO or a device at the path of a settings file: start-up reads it as absent at once
// (the password file says so by name), and saving refuses it. Nothing blocks, nothing grows.

#include "app/Config.h"
#include "app/ErrorWindow.h"
#include "app/PasswordFile.h"
#include "platform/InputFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace dbs;
using namespace dbs::test;

namespace {

enum class Odd { Fifo, DevZero };
enum class Which { AppIni, DbIni, PasswordFile };

// What the child found wrong; 0 when all held.
enum Failure {
    kAppIniRead = 1,
    kDbIniRead,
    kPasswordRead,
    kPasswordMessage,
    kAppIniWrite,
    kDbIniWrite,
    kPasswordWrite,
    kSetup,
};

void MakeOdd(const std::string& path, Odd odd) {
    if (odd == Odd::Fifo)
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
        ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
}

// The reads of start-up and the writes of OK, in the settings window's order.
int ReadAndSave(const std::string& program) {
    // A read that grew without bound would end here rather than take the machine's memory.
    const rlimit memory{1L << 30, 1L << 30};
    std::vector<std::string> shown;
    SetErrorWindow([&shown](const std::string& text) { shown.push_back(text); });
    if (::setrlimit(RLIMIT_AS, &memory) != 0)
        return kSetup;
    ConfigurationValues values;
    ReadConfiguration(values, program);
    if (values.RawAdresa != "" || values.SectionName != "Databáze"_cp)
        return kAppIniRead;
    const std::string section = DbSection(values, "");
    if (ReadIniText(values.DbIniPath, section, kKeyHost) != "")
        return kDbIniRead;
    if (PasswordFileRead(values.PasswordFilePath) != "")
        return kPasswordRead;
    const bool oddPassword = ::access(values.PasswordFilePath.c_str(), F_OK) == 0;
    const std::vector<std::string> expected = {
        "Soubor hesla \""_cp + values.PasswordFilePath +
        "\" není obyčejný soubor (je to roura nebo zařízení)...\rHeslo z něj nelze načíst."_cp};
    if (shown != (oddPassword ? expected : std::vector<std::string>{}))
        return kPasswordMessage;
    const auto isOdd = [](const std::string& path) { return ::access(path.c_str(), F_OK) == 0; };
    const bool oddAppIni = isOdd(values.AppIniPath);
    const bool oddDbIni = isOdd(values.DbIniPath);
    if (WriteApplicationIni(values) != (oddAppIni ? kNotRegularFile : 0))
        return kAppIniWrite;
    if (WriteIniText(values.DbIniPath, section, kKeyHost, "db") != (oddDbIni ? kNotRegularFile : 0))
        return kDbIniWrite;
    if (PasswordFileWrite(values.PasswordFilePath, 7, "heslo") == oddPassword)
        return kPasswordWrite;
    return 0;
}

} // namespace

TEST(OddSettingsFiles, AreReadAsAbsentAtOnceAndRefusedOnSaving) {
    for (const Odd odd : {Odd::Fifo, Odd::DevZero})
        for (const Which which : {Which::AppIni, Which::DbIni, Which::PasswordFile}) {
            SCOPED_TRACE(testing::Message() << "odd " << int(odd) << ", file " << int(which));
            TempFolder folder;
            const std::string program = folder.file("setup");
            const char* names[] = {"setup.ini", "DB.ini", "DB.dat"};
            MakeOdd(folder.file(names[int(which)]), odd);
            EXPECT_EQ(RunInChild([&] { return ReadAndSave(program); }, 30), 0);
        }
}

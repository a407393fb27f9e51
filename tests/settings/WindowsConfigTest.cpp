// Where the settings files lie on Windows: beside the program, bare names completed with the
// program's folder, as the suite does with paths without a backslash.

#include "settings/Config.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

using namespace dbs;
using namespace dbs::test;

TEST(ConfigurationOnWindows, TheApplicationIniFileLiesBesideTheProgram) {
    EXPECT_EQ(ApplicationIniPath("C:\\Suite\\setup"), "C:\\Suite\\setup.ini");
    EXPECT_EQ(ApplicationIniPath("C:\\Suite\\setup.exe"), "C:\\Suite\\setup.ini");
}

TEST(ConfigurationOnWindows, AdresaAndPasswNameTheFiles) {
    TempFolder folder;
    const std::string program = folder.file("setup");
    struct Case {
        std::string stored;
        std::string expected;
    };
    const Case cases[] = {
        {"DB2.ini", folder.file("DB2.ini")},
        {"D:\\Data\\DB.ini", "D:\\Data\\DB.ini"},
        {"conf\\DB.ini", "conf\\DB.ini"},
        // No backslash: a bare name to the suite, whatever slashes it holds.
        {"conf/DB.ini", folder.file("conf/DB.ini")},
        {"\"DB 2.ini\"", folder.file("DB 2.ini")},
    };
    for (const auto& c : cases) {
        WriteBytes(folder.file("setup.ini"),
                   "[Ini]\r\nAdresa=" + c.stored + "\r\nPassw=" + c.stored + "\r\n");
        ConfigurationValues values;
        EXPECT_EQ(ReadConfiguration(values, program), 0);
        EXPECT_EQ(values.DbIniPath, c.expected);
        EXPECT_EQ(values.PasswordFilePath, c.expected);
    }
}

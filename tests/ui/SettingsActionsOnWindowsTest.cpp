// What OK says on Windows when the suite holds the database INI file open: the save waits for
// it, then the second error window says that the file is open in another program, with the
// Windows error code and the system's text for it. Recorded without a toolkit.

#include "platform/Cp1250Literal.h"
#include "platform/windows/Handle.h"
#include "tests/support/Files.h"
#include "ui/MessageTypes.h"
#include "ui/SettingsActions.h"

#include <gtest/gtest.h>
#include <vector>
#include <windows.h>

using namespace dbs;
using namespace dbs::test;

TEST(ConfirmAndSaveOnWindows, AFileHeldOpenBySuiteIsSaidToBeOpenInAnotherProgram) {
    TempFolder folder;
    const std::string program = folder.file("dbsettings.exe");
    WriteBytes(folder.file("dbsettings.ini"), "[Ini]\r\nSekce=Db\r\n");
    const std::string dbIni = folder.file("DB.ini");
    WriteBytes(dbIni, "[Db]\r\nHost=stary\r\n");
    std::vector<std::string> shown;
    const MessageWindowFunction record = [&shown](const std::string& text, MessageKind,
                                                  MessageButtons) {
        shown.push_back(text);
        return kResultYes;
    };
    Settings settings = LoadWindowSettings(program, record);
    DatabaseSettings fields = settings.Values;
    fields.Host = "novy";
    fields.Database = "sklad";
    const Handle held(::CreateFileW(NativePath(dbIni).wstring().c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    ASSERT_TRUE(held.valid());
    EXPECT_TRUE(ConfirmAndSave(settings, fields, record));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1],
              "Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \""_cp +
                  dbIni + "\"..."_cp);
    const std::string inUse = "Soubor je otevřen v jiném programu, který jej nepustil k zápisu..."
                              "\rZavřete jej v tom programu a zkuste to prosím znovu.\r\r32: "_cp;
    EXPECT_EQ(shown[2].substr(0, inUse.size()), inUse) << shown[2];
    EXPECT_GT(shown[2].size(), inUse.size()) << "the system's text for 32";
    EXPECT_EQ(shown[3], "Nové hodnoty už obsahuje:\r\""_cp + folder.file("dbsettings.ini") +
                            "\"\r\rPůvodní hodnoty zůstaly v:\r\""_cp + dbIni + "\"\r\"" +
                            folder.file("DB.dat") + "\"");
    EXPECT_EQ(ReadBytes(dbIni), "[Db]\r\nHost=stary\r\n");
}

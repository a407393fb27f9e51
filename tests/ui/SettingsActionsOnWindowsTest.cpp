// What OK says on Windows when the suite holds the database INI file open, or another
// workstation keeps its lock: the save waits, then the second error window says what happened
// and what to do, with the Windows error code and the system's text for it. Recorded without a
// toolkit.

#include "platform/Cp1250Literal.h"
#include "platform/windows/Handle.h"
#include "tests/support/Files.h"
#include "ui/MessageTypes.h"
#include "ui/SettingsActions.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <windows.h>

using namespace dbs;
using namespace dbs::test;

namespace {

// The suite's program that keeps the file open, sharing it for reading only.
HANDLE HoldOpen(const std::string& dbIni) {
    return (::CreateFileW(NativePath(dbIni).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Another workstation's save that holds the file's lock: the byte of the lock file that every
// writer locks.
HANDLE HoldLock(const std::string& dbIni) {
    const std::string lockFile = dbIni.substr(0, dbIni.rfind('\\') + 1) + ".DB.ini.dbsettings.lock";
    Handle lock(::CreateFileW(NativePath(lockFile).wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    OVERLAPPED place{};
    place.OffsetHigh = 0x7FFFFFF0;
    if (lock.valid() &&
        ::LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &place) == 0)
        lock.Reset();
    return lock.Release();
}

} // namespace

TEST(ConfirmAndSaveOnWindows, WhatKeptTheSaveOutIsSaidWithWhatToDo) {
    struct Case {
        const char* what;
        std::function<HANDLE(const std::string&)> hold;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"the suite holds the file open", HoldOpen,
         "Soubor je otevřen v jiném programu, který jej nepustil k zápisu...\rZavřete jej v tom "
         "programu a zkuste to prosím znovu. Drží-li jej pracovní stanice, která se zastavila, "
         "uvolní jej souborový server až po chvíli.\r\r32: "_cp},
        {"another workstation keeps the lock", HoldLock,
         "Soubor právě ukládá jiná pracovní stanice, nebo se na ní ukládání přerušilo (stanice "
         "se zastavila nebo ztratila spojení) a zámek souboru zůstal držen...\rPočkejte chvíli a "
         "zkuste to prosím znovu. Trvá-li to déle než několik minut, ukončete program na "
         "ostatních stanicích nebo je restartujte.\r\r33: "_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        const Handle held(c.hold(dbIni));
        ASSERT_TRUE(held.valid());
        EXPECT_TRUE(ConfirmAndSave(settings, fields, record));
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[1],
                  "Provedené změny se nepodařilo zapsat...\r\rChyba při zápisu do souboru \""_cp +
                      dbIni + "\"..."_cp);
        EXPECT_EQ(shown[2].substr(0, c.said.size()), c.said) << shown[2];
        EXPECT_GT(shown[2].size(), c.said.size()) << "the system's text for the code";
        EXPECT_EQ(shown[3], "Nové hodnoty už obsahuje:\r\""_cp + folder.file("dbsettings.ini") +
                                "\"\r\rPůvodní hodnoty zůstaly v:\r\""_cp + dbIni + "\"\r\"" +
                                folder.file("DB.dat") + "\"");
        EXPECT_EQ(ReadBytes(dbIni), "[Db]\r\nHost=stary\r\n");
    }
}

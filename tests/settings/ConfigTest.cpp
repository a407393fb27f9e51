/*
 * Checks how the application INI file beside the program is read and written back, and how its
 * values lead to the database INI file, its section and the password file. The first two tests
 * cover pure path functions. The rest use a fixture with a temporary folder: they put INI bytes
 * there, read them into a ConfigurationValues and compare either the values or the exact file
 * bytes after a write. Those bytes are Windows-1250 with CRLF line ends, so Czech text in
 * expectations goes through the _cp literal.
 */
#include "settings/Config.h"

#include "tests/support/Files.h"

#include <cerrno>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace dbs;
using namespace dbs::test;

// An extension is replaced and a missing one is added, so setup and setup.bin share setup.ini.
TEST(ApplicationIniPath, LiesBesideTheProgramFile) {
    EXPECT_EQ(ApplicationIniPath("/opt/suite/setup"), "/opt/suite/setup.ini");
    EXPECT_EQ(ApplicationIniPath("/opt/suite/setup.bin"), "/opt/suite/setup.ini");
    EXPECT_EQ(ApplicationIniPath("C:\\Suite\\setup.exe", PathStyle::Windows),
              "C:\\Suite\\setup.ini");
}

// A name counts as bare when it holds no separator of its style. Posix knows only the slash, so
// conf\DB.ini is completed there but kept under Windows. A drive letter without a backslash does
// not count as a path either: D:DB.ini is put behind the folder.
TEST(CompletedPath, CompletesBareNamesOnly) {
    struct Case {
        const char* name;
        PathStyle style;
        const char* expected;
    };
    const Case cases[] = {
        {"DB2.ini", PathStyle::Posix, "/opt/suite/DB2.ini"},
        {"/srv/data/DB.ini", PathStyle::Posix, "/srv/data/DB.ini"},
        {"conf/DB.ini", PathStyle::Posix, "conf/DB.ini"},
        {"conf\\DB.ini", PathStyle::Posix, "/opt/suite/conf\\DB.ini"},
        {"DB2.ini", PathStyle::Windows, "C:\\Suite\\DB2.ini"},
        {"D:\\Data\\DB.ini", PathStyle::Windows, "D:\\Data\\DB.ini"},
        {"conf\\DB.ini", PathStyle::Windows, "conf\\DB.ini"},
        {"D:DB.ini", PathStyle::Windows, "C:\\Suite\\D:DB.ini"},
    };
    for (const auto& c : cases) {
        // The folder carries no trailing separator, so CompletedPath has to add the one that fits
        // the style.
        const std::string dir = c.style == PathStyle::Posix ? "/opt/suite" : "C:\\Suite";
        EXPECT_EQ(CompletedPath(c.name, dir, c.style), c.expected) << c.name;
    }
}

class ConfigurationTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because ASSERT returns without a value and works only in void
    // functions. A failed read therefore marks the test as failed and the caller still goes on
    // with the values.
    ConfigurationValues Read() {
        ConfigurationValues values;
        EXPECT_EQ(ReadConfiguration(values, program_), 0);
        return values;
    }
    void WriteAppIni(const std::string& bytes) { WriteBytes(folder_.file("setup.ini"), bytes); }

    // Must be declared before program_, whose initializer already asks it for a path.
    TempFolder folder_;
    const std::string program_ = folder_.file("setup");
};

TEST_F(ConfigurationTest, NoApplicationIniFileGivesTheDefaultsAndIsCreatedOnWriting) {
    const ConfigurationValues values = Read();
    EXPECT_EQ(values.AppIniPath, folder_.file("setup.ini"));
    EXPECT_EQ(values.RawAdresa, "");
    EXPECT_EQ(values.RawPassw, "");
    EXPECT_EQ(values.DbIniPath, folder_.file("DB.ini"));
    EXPECT_EQ(values.PasswordFilePath, folder_.file("DB.dat"));
    EXPECT_EQ(values.SectionName, "Databáze"_cp.str());
    // The same name spelled in bytes (á is E1), so the check does not rest on the _cp conversion
    // alone.
    EXPECT_EQ(values.SectionName, "\x44\x61\x74\x61\x62\xE1\x7A\x65");
    EXPECT_FALSE(values.BinEnabled);
    EXPECT_FALSE(values.ComputerNameInHeader);
    EXPECT_EQ(DbSection(values, "PC01"), "Databáze"_cp.str());

    // Nothing exists at the path yet, so this write creates the file and fixes the order in which
    // a new one lists its keys.
    ASSERT_EQ(WriteApplicationIni(values), 0);
    EXPECT_EQ(ReadBytes(values.AppIniPath),
              "[Ini]\r\nAdresa=\r\nPassw=\r\nSekce=Databáze\r\nBin=0\r\n"
              "Jméno počítače v hlavičce=0\r\n"_cp.str());
}

TEST_F(ConfigurationTest, AdresaAndPasswNameTheFiles) {
    struct Case {
        std::string stored;
        std::string expected;
    };
    // Quotes around a stored value are not part of the name: "DB 2.ini" in quotes leads to DB
    // 2.ini in the program's folder.
    const Case cases[] = {
        {"DB2.ini", folder_.file("DB2.ini")},
        {"/srv/data/DB.ini", "/srv/data/DB.ini"},
        {"conf/DB.ini", "conf/DB.ini"},
        {"\"DB 2.ini\"", folder_.file("DB 2.ini")},
    };
    for (const auto& c : cases) {
        WriteAppIni("[Ini]\r\nAdresa=" + c.stored + "\r\nPassw=" + c.stored + "\r\n");
        const ConfigurationValues values = Read();
        EXPECT_EQ(values.DbIniPath, c.expected);
        EXPECT_EQ(values.PasswordFilePath, c.expected);
        // Written back as read.
        ASSERT_EQ(WriteApplicationIni(values), 0);
        EXPECT_EQ(Read().DbIniPath, c.expected);
    }
}

TEST_F(ConfigurationTest, BinIsAnIntegerAndIsWrittenBackAsOneOrZero) {
    struct Case {
        const char* stored;
        bool enabled;
    };
    // Only a value that is an integer as a whole and not zero switches the flag on. Blanks around
    // it are ignored and hexadecimal is accepted, while ano and 1x are no integers and count as
    // off.
    const Case cases[] = {
        {"ano", false}, {"2", true}, {"-1", true},  {"0x1", true},
        {"0", false},   {"", false}, {" 1 ", true}, {"1x", false},
    };
    for (const auto& c : cases) {
        WriteAppIni(std::string("[Ini]\r\nBin=") + c.stored + "\r\n");
        const ConfigurationValues values = Read();
        EXPECT_EQ(values.BinEnabled, c.enabled) << c.stored;
        ASSERT_EQ(WriteApplicationIni(values), 0);
        // The stored form is not kept: 2 comes back as 1, and ano as 0. Bin stays in its place at
        // the top and the missing keys are added behind it.
        EXPECT_EQ(ReadBytes(values.AppIniPath), "[Ini]\r\nBin="_cp +
                                                    std::string(c.enabled ? "1" : "0") +
                                                    "\r\nAdresa=\r\nPassw=\r\nSekce=Databáze\r\n"
                                                    "Jméno počítače v hlavičce=0\r\n"_cp)
            << c.stored;
    }
}

TEST_F(ConfigurationTest, SectionOfTheDatabaseIniFile) {
    // Section and key names match in any letter case, blanks around the value are dropped, and
    // lines may end in LF alone.
    WriteAppIni("[ini]\nsekce = Účetnictví \nJméno počítače v hlavičce=1\n"_cp);
    const ConfigurationValues values = Read();
    EXPECT_TRUE(values.ComputerNameInHeader);
    EXPECT_EQ(DbSection(values, "PC01"), "PC01 - Účetnictví"_cp.str());
    // A computer name that cannot be read is empty.
    EXPECT_EQ(DbSection(values, ""), " - Účetnictví"_cp.str());
}

TEST_F(ConfigurationTest, DatabaseIniWritesKeepEverythingElse) {
    const std::string db = folder_.file("DB.ini");
    // Host also stands in [Jiné], which shows that a write touches only the section it names.
    WriteBytes(db, "; nastavení\r\n[Jiné]\r\nHost=jiný\r\n\r\n[Databáze]\r\nHost=old\r\n"
                   "Poznámka=zůstává\r\n\r\n[Další]\r\nX=1\r\n"_cp);
    const ConfigurationValues values = Read();
    // Without an application INI file the computer name stays out of the header, so the section is
    // plain Databáze and PC01 does not appear.
    const std::string section = DbSection(values, "PC01");
    ASSERT_EQ(WriteIniText(values.DbIniPath, section, kKeyHost, "localhost"), 0);
    ASSERT_EQ(WriteIniText(values.DbIniPath, section, kKeyUser, "root"), 0);
    ASSERT_EQ(WriteIniText(values.DbIniPath, section, kKeyDatabase, "účto"_cp), 0);
    ASSERT_EQ(WriteIniInt(values.DbIniPath, section, kKeyMaxSegmentSQL, 131072), 0);
    ASSERT_EQ(WriteIniInt(values.DbIniPath, section, kKeyMinZip, 65536), 0);
    FlushIni(values.DbIniPath);
    // Host is replaced where it stood. The new keys follow the section's last key in the order of
    // writing, ahead of the blank line before [Další].
    EXPECT_EQ(ReadBytes(db), "; nastavení\r\n[Jiné]\r\nHost=jiný\r\n\r\n[Databáze]\r\n"
                             "Host=localhost\r\nPoznámka=zůstává\r\nUser=root\r\nDatabase=účto\r\n"
                             "MaxSegmentSQL=131072\r\nMinZip=65536\r\n\r\n[Další]\r\nX=1\r\n"_cp);
}

TEST_F(ConfigurationTest, MaxSegmentSQLForms) {
    struct Case {
        const char* stored; // nullptr: no key
        int expected;
    };
    // Reading does not limit the number: 1000 and 16777217 come back as stored. Both 0x and $ mark
    // hexadecimal, so 20000 gives 2 * 65536 = 131072. Text, an empty value and 4294967296, which
    // is 2^32 and too large for 32 bits, give the default.
    const Case cases[] = {
        {"1000", 1000}, // the number field brings it into its range
        {"16777217", 16777217},
        {"0x20000", 131072},
        {"$20000", 131072},
        {"abc", kDefaultFileSize},
        {"", kDefaultFileSize},
        {"4294967296", kDefaultFileSize},
        {nullptr, kDefaultFileSize},
    };
    for (const auto& c : cases) {
        const std::string db = folder_.file("DB.ini");
        // For the absent key the section still exists with another key in it, so the default comes
        // from the key and not from a missing section.
        WriteBytes(db, c.stored ? "[Databáze]\r\nMaxSegmentSQL="_cp + std::string(c.stored) + "\r\n"
                                : "[Databáze]\r\nMinZip=1\r\n"_cp.str());
        const ConfigurationValues values = Read();
        EXPECT_EQ(ReadIniInt(values.DbIniPath, DbSection(values, ""), kKeyMaxSegmentSQL,
                             kDefaultFileSize),
                  c.expected)
            << (c.stored ? c.stored : "absent");
    }
}

TEST_F(ConfigurationTest, AFailedWriteStopsAndIsReported) {
    WriteAppIni("[Ini]\r\nAdresa=x\r\n");
    // Mode 0444 stops only an ordinary user. Root may write regardless, so the EACCES below needs
    // a run without root rights.
    ASSERT_EQ(::chmod(folder_.file("setup.ini").c_str(), 0444), 0);
    const ConfigurationValues values = Read();
    EXPECT_EQ(values.RawAdresa, "x");
    EXPECT_EQ(WriteApplicationIni(values), EACCES);
    EXPECT_EQ(ReadBytes(values.AppIniPath), "[Ini]\r\nAdresa=x\r\n");

    ConfigurationValues elsewhere = values;
    // A missing folder is not created on writing; the error is returned.
    elsewhere.AppIniPath = folder_.file("missing/setup.ini");
    EXPECT_EQ(WriteApplicationIni(elsewhere), ENOENT);
}

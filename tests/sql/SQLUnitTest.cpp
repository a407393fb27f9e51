/*
 * Pins down the connection record and its result codes. The rules on types and numbers are checked
 * while compiling, so breaking one stops the build before a test runs. The single test then walks
 * through a newly made record and expects every part it looks at to be empty, zero or null.
 */
#include "sql/SQLUnit.h"
#include "sql/ResultCodes.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace dbs;

namespace {

// One record per connection: a copy would close the same connection twice.
static_assert(!std::is_copy_constructible_v<TSQL> && !std::is_copy_assignable_v<TSQL>);

// A result code is its operation's own: neither a number nor another operation's code passes
// for it, while it still compares with its number. SQLOpen hands SQLConnect's codes on unchanged.
static_assert(!std::is_convertible_v<int, SQLOpenCode>);
static_assert(!std::is_convertible_v<SQLConnectCode, SQLOpenCode>);
// Only implicit conversion is ruled out; ConnectCodeOf and OpenCodeOf are the explicit ways
// across, and the checks below show that they keep the number.
static_assert(!std::is_convertible_v<ServerStartCode, SQLConnectCode>);
static_assert(!std::is_convertible_v<SQLCloseCode, SQLFreeResultCode>);
static_assert(!std::is_convertible_v<SQLAttachCode, LogOpenCode>);
static_assert(kOpenCannotSelect == 101 && kOpenCancelled == 1000 && kCloseReleaseFailed == 2);
static_assert(OpenCodeOf(kConnectServerStartRefused) == 3 && OpenCodeOf(kConnectCancelled) == 1000);
// These are the same 1 and 3 that LocalServerStart returns for a missing program and a refused
// start.
static_assert(ConnectCodeOf(kServerProgramMissing) == 1 && ConnectCodeOf(kServerStartRefused) == 3);

TEST(TSQL, FreshRecordIsClosedAndEmpty) {
    const auto record = std::make_unique<TSQL>();
    EXPECT_FALSE(record->ShowProgress);
    EXPECT_FALSE(record->ShowBusyCursor);
    for (const TSQLDatabazeInfo* info : {&record->Active, &record->Requested}) {
        // The joined text is empty only if each part is, so one comparison covers all four fields.
        EXPECT_EQ(info->Host + info->User + info->Password + info->Database, "");
        EXPECT_EQ(info->Port, 0);
    }
    EXPECT_EQ(record->AuxValue, 0);
    EXPECT_EQ(record->RefCount, 0);
    for (const TSQLPolozka& item : record->Items) {
        for (const std::string& text : item.Texts)
            EXPECT_EQ(text, "");
        EXPECT_EQ(item.Tag, 0);
    }
    for (const TSQL_Login* log : {&record->Log1, &record->Log2, &record->Log3}) {
        EXPECT_EQ(log->FileName + log->File + log->SecondText, "");
        EXPECT_EQ(log->SizeLimit, 0);
        EXPECT_EQ(log->OpenCode, 0);
    }
    const TLokalniSQLServer& server = record->LocalServer;
    EXPECT_EQ(server.BaseDir + server.ServerExe + server.DumpExe + server.IniPath + server.DataDir,
              "");
    EXPECT_EQ(server.ServerPort, 0);
    EXPECT_EQ(record->ConnectionHandle, nullptr);
    EXPECT_EQ(record->ResultHandle, nullptr);
    // The lists must be absent, not merely empty: an optional holding an empty list would fail
    // here.
    EXPECT_FALSE(record->RefList.has_value());
    EXPECT_FALSE(record->BlockList.has_value());
    EXPECT_EQ(record->ProgressDepth, 0);
    // The empty braces give an array of four zeros.
    EXPECT_EQ(record->ProgressValues, (std::array<std::int32_t, 4>{}));
    const TSQLKodovaniCestiny& charsets = record->Charsets;
    EXPECT_EQ(charsets.Names + charsets.CharacterSet + charsets.Client + charsets.Connection +
                  charsets.Results + charsets.Collation,
              "");
}

} // namespace

/*
 * Checks the pair BusyCursorBegin and BusyCursorEnd: the first returns the cursor it found and may
 * put up crSQLWait, the second puts back the cursor it is given. The screen cursor outlives a
 * single record, so the fixture resets it after every test.
 */
#include "sql/Progress.h"
#include "sql/SQLUnit.h"

#include <gtest/gtest.h>
#include <memory>

using namespace dbs;

namespace {

class BusyCursor : public ::testing::Test {
protected:
    void TearDown() override { SetScreenCursor(crDefault); }
    std::unique_ptr<TSQL> record_ = std::make_unique<TSQL>();
};

TEST_F(BusyCursor, NestedBracketsRestoreInReverseOrder) {
    record_->ShowBusyCursor = true;
    const TCursor outer = BusyCursorBegin(*record_);
    EXPECT_EQ(outer, crDefault);
    EXPECT_EQ(ScreenCursor(), crSQLWait);
    const TCursor inner = BusyCursorBegin(*record_);
    // The inner call finds the wait cursor already up and returns it, so ending the inner pair
    // leaves it in place.
    EXPECT_EQ(inner, crSQLWait);
    BusyCursorEnd(*record_, inner);
    EXPECT_EQ(ScreenCursor(), crSQLWait);
    BusyCursorEnd(*record_, outer);
    EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST_F(BusyCursor, HourglassAndSwitchedOffRecordKeepTheCursor) {
    struct Case {
        bool showBusyCursor;
        TCursor before;
    };
    for (const Case c :
         {Case{true, crHourGlass}, Case{false, crDefault}, Case{false, crHourGlass}}) {
        record_->ShowBusyCursor = c.showBusyCursor;
        SetScreenCursor(c.before);
        const TCursor saved = BusyCursorBegin(*record_);
        EXPECT_EQ(saved, c.before);
        EXPECT_EQ(ScreenCursor(), c.before);
        BusyCursorEnd(*record_, saved);
        EXPECT_EQ(ScreenCursor(), c.before);
    }
}

TEST_F(BusyCursor, EndRestoresWhateverTheRecordSays) {
    record_->ShowBusyCursor = true;
    const TCursor saved = BusyCursorBegin(*record_);
    // Ending goes by the saved cursor and not by this switch; otherwise the wait cursor would stay
    // up.
    record_->ShowBusyCursor = false;
    BusyCursorEnd(*record_, saved);
    EXPECT_EQ(ScreenCursor(), crDefault);
}

} // namespace

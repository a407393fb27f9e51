// The buttons' roles without a toolkit: which button of the message window and of the
// localised dialog answers Enter and which Esc, how many a set shows, and the timeout.

#include "ui/LocalizedDialogButtons.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageWindow.h"

#include <climits>
#include <gtest/gtest.h>

using namespace dbs;

namespace {

TEST(MessageFormButtons, EscPressesStornoElseNoElseALoneOk) {
    struct Case {
        MessageButtons shown;
        MessageButtons cancel; // the one button with the cancel role, none: Esc does nothing
    };
    const Case cases[] = {
        {kButtonsOk, kButtonOk},
        {kButtonsYesNo, kButtonNo},
        {kButtonsYesNo | kButtonCancel, kButtonCancel},
        {kButtonOk | kButtonCancel, kButtonCancel},
        {kButtonOk | kButtonHelp, MessageButtons{}},
        {kButtonAbort | kButtonRetry | kButtonIgnore, MessageButtons{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.shown));
        for (const MessageFormButton& entry : kMessageFormButtons) {
            if (!Contains(c.shown, entry.bit))
                continue;
            EXPECT_EQ(IsMessageFormCancel(c.shown, entry.bit), entry.bit == c.cancel) << entry.name;
        }
    }
    EXPECT_EQ(kMessageFormDefault, kButtonOk); // Enter, where no button has the focus
}

TEST(MessageFormButtons, OnlyTheNineButtonsOfTheWindowAreCounted) {
    EXPECT_EQ(ShownButtonCount(MessageButtons{}), 0);
    EXPECT_EQ(ShownButtonCount(kButtonsYesNo), 2);
    // No to all and Yes to all belong to the standard dialog only.
    EXPECT_EQ(ShownButtonCount(kButtonOk | kButtonNoToAll | kButtonYesToAll), 1);
    EXPECT_EQ(ShownButtonCount(MessageButtons{0xFFFF}), 9);
}

TEST(MessageFormButtons, EveryButtonCarriesAPicture) {
    for (const MessageFormButton& entry : kMessageFormButtons)
        EXPECT_NE(entry.picture, ButtonPicture::None) << entry.name;
}

TEST(LocalizedDialogButtons, EnterAndEscFollowTheStandardDialog) {
    struct Case {
        MessageButtons shown;
        MessageButtons enter;
        MessageButtons esc;
    };
    const Case cases[] = {
        {kButtonsOk, kButtonOk, kButtonOk},
        {kButtonsYesNo, kButtonYes, kButtonNo},
        {kButtonsYesNo | kButtonCancel, kButtonYes, kButtonCancel},
        {kButtonOk | kButtonCancel, kButtonOk, kButtonCancel},
        {kButtonAbort | kButtonRetry | kButtonIgnore, kButtonRetry, MessageButtons{}},
        {kButtonHelp, MessageButtons{}, MessageButtons{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.shown));
        EXPECT_EQ(DialogDefaultButton(c.shown), c.enter);
        EXPECT_EQ(DialogCancelButton(c.shown), c.esc);
    }
}

TEST(MessageWindowTimeout, SecondsBecomeMillisecondsUpToTheLongestInterval) {
    EXPECT_EQ(TimeoutMilliseconds(1), 1000);
    EXPECT_EQ(TimeoutMilliseconds(2147483), 2147483000);
    EXPECT_EQ(TimeoutMilliseconds(2147484), INT_MAX);
    EXPECT_EQ(TimeoutMilliseconds(INT32_MAX), INT_MAX);
}

} // namespace

/*
 * Checks the translation of button captions on its own, then runs ShowLocalizedDialog for real and
 * compares its result, title, icon, labels, buttons and place on the screen. The call is modal and
 * returns only when the dialog has ended, so a ModalAnswerer holding the answers has to exist
 * before it. The answers act on the open dialog one after another, and shown() keeps a record for
 * each, which the tests read after the call. A dialog that survives an answer is therefore
 * recorded again for the next one.
 */
#include "ui/LocalizedDialog.h"
#include "platform/Text.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <optional>

using namespace dbs;
using namespace dbs::test;

namespace {

using LocalizedDialogTest = WidgetTest;

const std::string kQuestion = "Chcete opravdu operaci přerušit ?"_cp;

} // namespace

TEST(LocalizedDialogCaptions, TranslatedExactlyByTheTable) {
    // Left the caption given, right the caption expected. A caption without a translation comes
    // back unchanged, so near misses such as "&yes" or "&Yes " with a trailing space must return
    // as they are.
    const std::pair<std::string, std::string> cases[] = {
        // The standard captions of the dialog's buttons.
        {"&Yes", "&Ano"_cp},
        {"&No", "&Ne"_cp},
        {"OK", "OK"},
        {"Cancel", "Cancel"},
        {"&Abort", "Př&erušit"_cp},
        {"&Retry", "O&pakovat"_cp},
        {"&Ignore", "&Ignorovat"_cp},
        {"&All", "&Všechny"_cp},
        {"N&o to All", "N&o to All"},
        {"Yes to &All", "Yes to &All"},
        {"&Help", "&Nápověda"_cp},
        // Rows that no standard caption meets.
        {"&OK", "&OK"},
        {"&Cancel", "&Storno"_cp},
        {"&NoToAll", "&Ne pro všecny"_cp},
        {"&YesToAll", "&Ano pro všecny"_cp},
        // Exactly and with case.
        {"&yes", "&yes"},
        {"Yes", "Yes"},
        {"&Yes ", "&Yes "},
        {"", ""},
    };
    for (const auto& [caption, translated] : cases)
        EXPECT_EQ(TranslateButtonCaption(caption), translated) << caption;
}

TEST_F(LocalizedDialogTest, KindChoosesCaptionAndIcon) {
    struct Case {
        MessageKind kind;
        std::string caption;
        QMessageBox::Icon icon;
    };
    // A kind outside the named ones, such as 9, is no error: it behaves like kKindCustom, with an
    // empty title and no icon.
    const Case cases[] = {
        {kKindWarning, "Varování"_cp, QMessageBox::Warning},
        {kKindError, "Chyba"_cp, QMessageBox::Critical},
        {kKindInformation, "Informace"_cp, QMessageBox::Information},
        {kKindConfirmation, "Potvrzení"_cp, QMessageBox::Question},
        {kKindCustom, "", QMessageBox::NoIcon},
        {MessageKind{9}, "", QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Inspect with a single function looks at the box and then ends it as the close box does,
        // which is why the call below gives kResultCancel although Yes and No are the only
        // buttons.
        ModalAnswerer answerer(
            {Inspect<QMessageBox>([&](QMessageBox& box) { EXPECT_EQ(box.icon(), c.icon); })});
        EXPECT_EQ(ShowLocalizedDialog(kQuestion, c.kind, kButtonsYesNo, 0), kResultCancel);
        // The size is asserted first because the lines below index the first record.
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, c.caption);
        EXPECT_EQ(answerer.shown()[0].labels, std::vector<std::string>{kQuestion});
    }
}

// Buttons in the table's order with their captions; Enter presses the default button, Esc
// the cancel button, and with none the dialog stays until its close box gives 2.
TEST_F(LocalizedDialogTest, ButtonsDefaultAndEscPerButtonSet) {
    struct Case {
        MessageButtons buttons;
        std::vector<std::string> captions;
        std::string byDefault; // empty: none by the table
        // Without a value, the key ends nothing: for Enter the check is left out, for Esc the
        // dialog must still be open afterwards.
        std::optional<ModalResult> enter;
        std::optional<ModalResult> esc;
    };
    const std::string ano = "&Ano"_cp, ne = "&Ne"_cp, prerusit = "Př&erušit"_cp,
                      opakovat = "O&pakovat"_cp, ignorovat = "&Ignorovat"_cp;
    // Esc does not need a Cancel button: with Yes and No it gives No, and with OK alone it gives
    // OK. Yes alone or Abort, Retry, Ignore have nothing for Esc to press. The default is not
    // simply the first button either, as Retry shows. An empty set still opens a dialog, which
    // only its close box can end.
    const Case cases[] = {
        {kButtonsYesNo, {ano, ne}, ano, kResultYes, kResultNo},
        {kButtonOk | kButtonCancel, {"OK", "Cancel"}, "OK", kResultOk, kResultCancel},
        {kButtonsOk, {"OK"}, "OK", kResultOk, kResultOk},
        {kButtonAbort | kButtonRetry | kButtonIgnore,
         {prerusit, opakovat, ignorovat},
         opakovat,
         kResultRetry,
         std::nullopt},
        {kButtonNo | kButtonCancel, {ne, "Cancel"}, "", std::nullopt, kResultCancel},
        {kButtonYes, {ano}, ano, kResultYes, std::nullopt},
        {kButtonNoToAll | kButtonYesToAll,
         {"N&o to All", "Yes to &All"},
         "",
         std::nullopt,
         std::nullopt},
        {MessageButtons{0xFFFF},
         {ano, ne, "OK", "Cancel", prerusit, opakovat, ignorovat, "&Všechny"_cp, "N&o to All",
          "Yes to &All", "&Nápověda"_cp},
         "OK",
         kResultOk,
         kResultCancel},
        {MessageButtons{}, {}, "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        ModalAnswerer byEsc({PressKey(Qt::Key_Escape)});
        // When Esc has no button to press, the dialog needs a second answer, or the call below
        // would not return.
        if (!c.esc)
            byEsc.add(CloseBox());
        EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindWarning, c.buttons, 0),
                  c.esc.value_or(kResultCancel));
        // One record when Esc ended the dialog, two when it stayed open and met the close box as
        // well.
        ASSERT_EQ(byEsc.shown().size(), c.esc ? 1u : 2u);
        EXPECT_EQ(byEsc.shown()[0].buttons, c.captions);
        if (!c.byDefault.empty()) {
            EXPECT_EQ(byEsc.shown()[0].defaultButton, c.byDefault);
        }
        // The dialog above has already ended, so Enter is tried on a new one with its own
        // answerer.
        if (c.enter) {
            ModalAnswerer byEnter({PressKey(Qt::Key_Return)});
            EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindWarning, c.buttons, 0), *c.enter);
        }
    }
}

TEST_F(LocalizedDialogTest, EveryButtonGivesItsResult) {
    // Help is left out because it opens a note and does not end the dialog.
    const std::pair<std::string, ModalResult> cases[] = {
        {"&Ano"_cp, kResultYes},
        {"&Ne"_cp, kResultNo},
        {"OK", kResultOk},
        {"Cancel", kResultCancel},
        {"Př&erušit"_cp, kResultAbort},
        {"O&pakovat"_cp, kResultRetry},
        {"&Ignorovat"_cp, kResultIgnore},
        {"&Všechny"_cp, kResultAll},
        {"N&o to All", kResultNoToAll},
        {"Yes to &All", kResultYesToAll},
    };
    for (const auto& [caption, result] : cases) {
        ModalAnswerer answerer({ClickButton(caption)});
        // With all bits set, every row finds its button in the same dialog, so a result can't be
        // right merely because no other button was there.
        EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindConfirmation, MessageButtons{0xFFFF}, 0),
                  result)
            << caption;
    }
}

TEST_F(LocalizedDialogTest, HelpShowsANoteAndOnlyTheCloseBoxEndsTheDialog) {
    // The answers in order: Help opens the note, the first Esc closes the note, the second Esc
    // reaches the dialog and leaves it open, and the close box ends it.
    ModalAnswerer answerer({ClickButton("&Nápověda"_cp), PressKey(Qt::Key_Escape),
                            PressKey(Qt::Key_Escape), CloseBox()});
    EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindInformation, kButtonHelp, 17), kResultCancel);
    ASSERT_EQ(answerer.shown().size(), 4u);
    EXPECT_EQ(answerer.shown()[0].buttons, std::vector<std::string>{"&Nápověda"_cp});
    EXPECT_EQ(answerer.shown()[1].labels,
              std::vector<std::string>{"Nápověda k tomuto hlášení není k dispozici."_cp});
    // Record 1 is the note; record 2 shows the dialog with its Help button on top again.
    EXPECT_EQ(answerer.shown()[2].buttons, std::vector<std::string>{"&Nápověda"_cp});
}

TEST_F(LocalizedDialogTest, CloseBoxGivesCancel) {
    // The close box is not the same as Esc: for Yes and No, Esc gives No, and for OK alone it
    // gives OK, but the close box gives kResultCancel for both.
    for (const MessageButtons buttons :
         {kButtonsYesNo, kButtonsOk, MessageButtons(kButtonAbort | kButtonRetry | kButtonIgnore)}) {
        ModalAnswerer answerer({CloseBox()});
        EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindWarning, buttons, 0), kResultCancel);
    }
}

TEST_F(LocalizedDialogTest, TextIsShownAsPlainTextWithItsLineBreaks) {
    ModalAnswerer answerer({CloseBox()});
    EXPECT_EQ(ShowLocalizedDialog("<b>Tučně</b>\rA && B"_cp, kKindError, kButtonsOk, 0),
              kResultCancel);
    ASSERT_EQ(answerer.shown().size(), 1u);
    // The tags stay visible as characters, the carriage return becomes a line feed, and the
    // doubled ampersand is shown as one.
    EXPECT_EQ(answerer.shown()[0].labels, std::vector<std::string>{"<b>Tučně</b>\nA & B"_cp});
}

TEST_F(LocalizedDialogTest, EnterPressesTheFocusedButton) {
    // Focus starts on Yes. After one Tab, Enter must give No, although Yes is the default button
    // of this set.
    const std::pair<int, ModalResult> cases[] = {{0, kResultYes}, {1, kResultNo}};
    for (const auto& [tabs, result] : cases) {
        ModalAnswerer answerer({[tabs](QWidget&) {
            // The focus widget is asked for again in each round because Tab has moved the focus.
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }});
        EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindWarning, kButtonsYesNo, 0), result) << tabs;
    }
}

TEST_F(LocalizedDialogTest, StandsInTheMiddleOfTheScreen) {
    ModalAnswerer answerer({[](QWidget& dialog) {
        const QRect screen = dialog.screen()->geometry();
        const QRect outer = dialog.frameGeometry();
        // Half the free space, rounded down: a frame 301 wide on a screen 800 wide stands at 249.
        // The formula counts from 0, so it holds for a screen whose origin is 0, 0.
        EXPECT_EQ(outer.left(), (screen.width() - outer.width()) / 2);
        EXPECT_EQ(outer.top(), (screen.height() - outer.height()) / 2);
        // A hand-written answer has to end the dialog itself, so it applies the close-box answer
        // to it directly.
        CloseBox()(dialog);
    }});
    EXPECT_EQ(ShowLocalizedDialog(kQuestion, kKindWarning, kButtonsYesNo, 0), kResultCancel);
}

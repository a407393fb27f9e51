/*
 * Runs the message window through ShowMessageForm and ShowMessageFormEx and checks its icons,
 * buttons, keys, help note, timeout and layout. Both calls block until the window closes, so each
 * test first sets up a ModalAnswerer, whose answers act on the open window in turn and leave one
 * record each in shown(). What exists only while the window is open, such as geometry, visibility
 * and the timer, is checked inside an Inspect answer; results and records are checked after the
 * call. The help context outlives the window and is read through MessageHelpContext().
 */
#include "platform/Text.h"
#include "tests/support/widgets/ModalAnswerer.h"
#include "tests/support/widgets/WidgetTest.h"
#include "ui/qt/dialogs/MessageLabel.h"
#include "ui/qt/dialogs/MessagesCZ.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <optional>
#include <type_traits>

using namespace dbs;
using namespace dbs::test;

namespace {

using MessageFormTest = WidgetTest;

// The _cp suffix turns the literal into the single-byte code page text that the window takes.
const std::string kText = "Připojení proběhlo v pořádku..."_cp;

// Kinds, button sets and modal results are types of their own: one passed where another
// belongs, or a bare number, does not compile.
static_assert(!std::is_convertible_v<MessageKind, MessageButtons>);
static_assert(!std::is_convertible_v<MessageButtons, ModalResult>);
static_assert(!std::is_convertible_v<ModalResult, MessageKind>);
static_assert(!std::is_convertible_v<int, MessageButtons>);
static_assert(!std::is_convertible_v<int, ModalResult>);
// The numbers themselves are pinned too, so renumbering a constant stops the build here.
static_assert(int(kButtonsYesNo) == 3 && int(kButtonsOk) == 4 && int(kResultYes) == 6);

// Hidden buttons are included, in the fixed order of the components, so that their position can be
// checked as well.
std::vector<QPushButton*> AllButtons(const TMessageForm& form) {
    return {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5,
            form.BitBtn6, form.BitBtn7, form.BitBtn8, form.BitBtn9};
}

// Keeps the order of AllButtons, which the geometry test relies on to number the buttons from left
// to right. isVisible() is true only while the window itself is shown, so this has to be called
// from inside an answer.
std::vector<QPushButton*> ShownButtons(const TMessageForm& form) {
    std::vector<QPushButton*> shown;
    for (QPushButton* button : AllButtons(form)) {
        if (button->isVisible())
            shown.push_back(button);
    }
    return shown;
}

} // namespace

TEST_F(MessageFormTest, KindChoosesCaptionAndIcon) {
    struct Case {
        MessageKind kind;
        std::string caption;
        // A pointer to member, because the form does not exist yet when the table is built; it is
        // resolved against the open form with form.*c.image.
        QLabel* TMessageForm::*image; // nullptr: no icon
    };
    // Numbers outside the named kinds, up to 255, must give an empty title and no icon, as
    // kKindCustom does.
    const Case cases[] = {
        {kKindWarning, "Varování"_cp, &TMessageForm::Image3},
        {kKindError, "Chyba"_cp, &TMessageForm::Image2},
        {kKindInformation, "Informace"_cp, &TMessageForm::Image1},
        {kKindConfirmation, "Potvrzení"_cp, &TMessageForm::Image4},
        {kKindCustom, "", nullptr},
        {MessageKind{5}, "", nullptr},
        {MessageKind{200}, "", nullptr},
        {MessageKind{255}, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ModalAnswerer answerer({Inspect<TMessageForm>([&](TMessageForm& form) {
            for (QLabel* image : {form.Image1, form.Image2, form.Image3, form.Image4}) {
                // The null test has to come first, since a null member pointer must not be
                // dereferenced.
                const bool expected = c.image && image == form.*c.image;
                EXPECT_EQ(image->isVisible(), expected);
                // All four icons share one place, and the hidden ones have their picture too; the
                // kind decides only which of them is visible.
                EXPECT_EQ(image->geometry(), QRect(8, 8, 32, 32));
                EXPECT_FALSE(image->pixmap().isNull());
            }
        })});
        EXPECT_EQ(ShowMessageForm(kText, c.kind, kButtonsOk, 0), kResultCancel);
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, c.caption);
        EXPECT_EQ(answerer.shown()[0].labels, std::vector<std::string>{kText});
    }
}

// Esc answers only the cancel button, Enter the focused button; "none" leaves the window
// open, and the close box then gives 2.
TEST_F(MessageFormTest, EscAndEnterPerButtonSet) {
    struct Case {
        MessageButtons buttons;
        std::vector<std::string> captions;
        std::optional<ModalResult> esc;
        std::optional<ModalResult> enter;
    };
    const std::string ano = "&Ano"_cp, ne = "&Ne"_cp, ok = "&OK"_cp, storno = "&Storno"_cp,
                      help = "&Nápověda"_cp;
    // What Esc does depends on the whole set. OK alone is answered by Esc, but with Help beside it
    // Esc does nothing. No takes Esc when there is no Cancel, and gives it up when there is one.
    // Bits without a button here, such as kButtonNoToAll, show nothing, so a set made only of them
    // gives a window without buttons.
    const Case cases[] = {
        {kButtonsOk, {ok}, kResultOk, kResultOk},
        {kButtonOk | kButtonHelp, {ok, help}, std::nullopt, kResultOk},
        {kButtonsYesNo, {ano, ne}, kResultNo, kResultYes},
        {kButtonNo | kButtonCancel, {ne, storno}, kResultCancel, kResultNo},
        {kButtonYes | kButtonNo | kButtonCancel, {ano, ne, storno}, kResultCancel, kResultYes},
        {kButtonOk | kButtonCancel, {ok, storno}, kResultCancel, kResultOk},
        {kButtonYes | kButtonOk, {ano, ok}, std::nullopt, kResultYes},
        {kButtonsYesNo | kButtonOk, {ano, ne, ok}, kResultNo, kResultYes},
        {kButtonAbort | kButtonRetry | kButtonIgnore,
         {"Př&erušit"_cp, "O&pakovat"_cp, "&Ignorovat"_cp},
         std::nullopt,
         kResultAbort},
        {MessageButtons{}, {}, std::nullopt, std::nullopt},
        {kButtonNoToAll | kButtonYesToAll | MessageButtons{0xF800}, {}, std::nullopt, std::nullopt},
        {MessageButtons{0xFFFF},
         {ano, ne, ok, storno, "Př&erušit"_cp, "O&pakovat"_cp, "&Ignorovat"_cp, "&Všechny"_cp,
          help},
         kResultCancel,
         kResultYes},
    };
    for (const Case& c : cases) {
        // Each key gets a window of its own, because the first may already have closed it.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(testing::Message()
                         << int(c.buttons) << (key == Qt::Key_Escape ? " Esc" : " Enter"));
            const std::optional<ModalResult> expected = key == Qt::Key_Escape ? c.esc : c.enter;
            ModalAnswerer answerer({PressKey(key)});
            // The key is expected to leave the window open, so a second answer has to close it.
            if (!expected)
                answerer.add(CloseBox());
            EXPECT_EQ(ShowMessageForm(kText, kKindWarning, c.buttons, 0),
                      expected.value_or(kResultCancel));
            // Two records mean that the window was still there after the key; a single one means
            // that the key closed it.
            ASSERT_EQ(answerer.shown().size(), expected ? 1u : 2u);
            EXPECT_EQ(answerer.shown()[0].buttons, c.captions);
        }
    }
}

TEST_F(MessageFormTest, EveryButtonClosesWithItsResultByClickAndMnemonic) {
    struct Case {
        MessageButtons bit;
        std::string caption;
        Qt::Key mnemonic;
        ModalResult result;
    };
    // The mnemonic is the letter after the ampersand, not the first letter: "Př&erušit" answers to
    // Alt+E and "O&pakovat" to Alt+P.
    const Case cases[] = {
        {kButtonYes, "&Ano"_cp, Qt::Key_A, kResultYes},
        {kButtonNo, "&Ne"_cp, Qt::Key_N, kResultNo},
        {kButtonOk, "&OK"_cp, Qt::Key_O, kResultOk},
        {kButtonCancel, "&Storno"_cp, Qt::Key_S, kResultCancel},
        {kButtonAbort, "Př&erušit"_cp, Qt::Key_E, kResultAbort},
        {kButtonRetry, "O&pakovat"_cp, Qt::Key_P, kResultRetry},
        {kButtonIgnore, "&Ignorovat"_cp, Qt::Key_I, kResultIgnore},
        {kButtonAll, "&Všechny"_cp, Qt::Key_V, kResultAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Help beside it, a button that does not close, except where both would share "N":
        // Alt+N then only moves the focus between them.
        const MessageButtons buttons =
            c.bit | (c.mnemonic == Qt::Key_N ? MessageButtons{} : kButtonHelp);
        // The click and the mnemonic are tried on separate windows, since either of them closes
        // the one it acts on.
        for (const ModalAnswer& answer :
             {ClickButton(c.caption), PressKey(c.mnemonic, Qt::AltModifier)}) {
            ModalAnswerer answerer({answer});
            EXPECT_EQ(ShowMessageForm(kText, kKindConfirmation, buttons, 0), c.result);
        }
    }
}

TEST_F(MessageFormTest, HelpShowsANoteAndLeavesTheWindowOpen) {
    const std::string help = "&Nápověda"_cp;
    // Help, Enter on the note, Esc on the window (no cancel button beside help), then OK.
    ModalAnswerer answerer({ClickButton(help), PressKey(Qt::Key_Return), PressKey(Qt::Key_Escape),
                            ClickButton("&OK"_cp)});
    EXPECT_EQ(
        ShowMessageFormEx(kText, kKindInformation, kButtonsOk | kButtonHelp, kResultOk, 0, 4711),
        kResultOk);
    // The context is still readable after the window has closed.
    EXPECT_EQ(MessageHelpContext(), 4711);
    ASSERT_EQ(answerer.shown().size(), 4u);
    // Record 2 is the window again after the note, with its buttons unchanged.
    EXPECT_EQ(answerer.shown()[2].buttons, (std::vector<std::string>{"&OK"_cp, help}));
    EXPECT_EQ(answerer.shown()[1].title, "Informace"_cp);
    EXPECT_EQ(answerer.shown()[1].labels,
              std::vector<std::string>{"Nápověda k tomuto hlášení není k dispozici."_cp});
    // The note's button is a plain "OK" without a mnemonic, unlike the window's own "&OK".
    EXPECT_EQ(answerer.shown()[1].buttons, std::vector<std::string>{"OK"});
}

TEST_F(MessageFormTest, EveryCallStoresItsHelpContext) {
    ModalAnswerer answerer({CloseBox(), CloseBox()});
    // A negative context is stored as it is.
    EXPECT_EQ(ShowMessageFormEx(kText, kKindError, kButtonsOk, kResultOk, 0, -5), kResultCancel);
    EXPECT_EQ(MessageHelpContext(), -5);
    // The short call takes no help context and stores 0, so the -5 of the call before does not
    // linger.
    EXPECT_EQ(ShowMessageForm(kText, kKindError, kButtonsOk, 0), kResultCancel);
    EXPECT_EQ(MessageHelpContext(), 0);
}

TEST_F(MessageFormTest, TimerClosesWithTheTimeoutResult) {
    // With a second function, Inspect runs that instead of closing the window. It is empty here,
    // so only the timer can end the call.
    ModalAnswerer answerer({Inspect<TMessageForm>(
        [](TMessageForm& form) {
            EXPECT_TRUE(form.Timer_Cekani->isActive());
            // Three seconds from the call, in milliseconds.
            EXPECT_EQ(form.Timer_Cekani->interval(), 3000);
            form.Timer_Cekani->start(0); // let the three seconds pass now
        },
        [](QWidget&) {})});
    // kResultNo belongs to no button of this window, which has only OK, so it can come only from
    // the timeout.
    EXPECT_EQ(ShowMessageFormEx(kText, kKindInformation, kButtonsOk, kResultNo, 3, 0), kResultNo);
}

TEST_F(MessageFormTest, TimerWithTimeoutResultZeroLeavesTheWindowOpen) {
    ModalAnswerer answerer(
        {Inspect<TMessageForm>(
             [](TMessageForm& form) {
                 // Restarted with 0, the timer fires as soon as events are processed, and the test
                 // need not wait three seconds.
                 form.Timer_Cekani->start(0);
                 // qWaitFor runs the event loop until the timer has stopped. So the timeout does
                 // take place and turns the timer off, but with kResultNone it must not close the
                 // window.
                 EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Timer_Cekani->isActive(); }));
                 EXPECT_TRUE(form.isVisible());
             },
             [](QWidget&) {}),
         ClickButton("&OK"_cp)});
    EXPECT_EQ(ShowMessageFormEx(kText, kKindInformation, kButtonsOk, kResultNone, 3, 0), kResultOk);
    // Two records: the window outlived the timeout and was still there for the click on OK.
    EXPECT_EQ(answerer.shown().size(), 2u);
}

TEST_F(MessageFormTest, TimerRunsOnlyForAPositiveTimeout) {
    struct Case {
        std::int32_t seconds;
        bool active;
        int interval;
    };
    // Zero and negative seconds mean no timeout. INT32_MAX seconds would be 2147483647000 ms, far
    // above what the int interval can hold, so it is capped at INT_MAX instead of wrapping round.
    const Case cases[] = {
        {0, false, 0},
        {-1, false, 0},
        {INT32_MIN, false, 0},
        {1, true, 1000},
        // Beyond 32 bits of milliseconds the longest interval stands in.
        {INT32_MAX, true, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        ModalAnswerer answerer({Inspect<TMessageForm>([&](TMessageForm& form) {
            EXPECT_EQ(form.Timer_Cekani->isActive(), c.active);
            // The interval of a timer that is not running has no meaning here and is not compared.
            if (c.active) {
                EXPECT_EQ(form.Timer_Cekani->interval(), c.interval);
            }
        })});
        EXPECT_EQ(ShowMessageFormEx(kText, kKindWarning, kButtonsOk, kResultYes, c.seconds, 0),
                  kResultCancel);
    }
    // The short call has no timeout argument and must leave the timer off.
    ModalAnswerer answerer({Inspect<TMessageForm>(
        [](TMessageForm& form) { EXPECT_FALSE(form.Timer_Cekani->isActive()); })});
    EXPECT_EQ(ShowMessageForm(kText, kKindWarning, kButtonsOk, 0), kResultCancel);
}

// The window's numbers follow from the label's measured size: the label wraps within the
// screen width less 114, the window is label + 64 wide (at least 155, at least 89 per button
// and 4) and label + 81 high, the buttons spread evenly 35 above the bottom, and the window
// stands in the middle of the screen. A label that would take the window past the screen's
// free area scrolls inside a box that fits, and the window stays on the screen.
TEST_F(MessageFormTest, GeometryFollowsTheMeasuredLabel) {
    // Every byte value once, including NUL, the tab, both line break characters and the ampersand.
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.push_back(char(b));
    // Long text with spaces, which wraps into many lines.
    std::string sentences;
    for (int i = 0; i < 60; ++i)
        sentences += "Při pokusu o připojení k databázi došlo k chybě. "_cp;
    // Many short lines, which make the label tall without any wrapping.
    std::string lines;
    for (int i = 0; i < 150; ++i)
        lines += "Řádek " + std::to_string(i) + "\r";
    const std::string texts[] = {
        kText,
        "",
        "OK",
        "Chcete uložit změny ?\r\rDatabáze: &Test && Co"_cp,
        sentences,
        lines,
        std::string(1200, 'W'), // one word wider than the screen
        allBytes,
        std::string(3000, 'a') + " " + sentences,
    };
    const MessageButtons sets[] = {kButtonsOk, kButtonsYesNo, MessageButtons{},
                                   MessageButtons{0xFFFF}};
    for (const std::string& text : texts) {
        for (const MessageButtons buttons : sets) {
            SCOPED_TRACE(testing::Message() << text.substr(0, 40) << " / " << int(buttons));
            ModalAnswerer answerer({Inspect<TMessageForm>([&](TMessageForm& form) {
                const QRect screen = form.screen()->geometry();
                const QString shown = ToLabelText(text);
                // Measures the text on its own, in the label's font, to compare with the size the
                // window chose. The height of 1 << 24 is practically unlimited, so only the width
                // makes lines wrap. An empty text is measured as one space, which gives the label
                // the height of a line instead of none.
                const QSize label = form.Label1->fontMetrics()
                                        .boundingRect(QRect(0, 0, screen.width() - 114, 1 << 24),
                                                      Qt::AlignLeft | Qt::AlignTop |
                                                          Qt::TextWordWrap | Qt::TextExpandTabs,
                                                      shown.isEmpty() ? QStringLiteral(" ") : shown)
                                        .size();
                EXPECT_EQ(form.Label1->text(), shown);
                EXPECT_EQ(form.Label1->size(), label);
                // The label itself, or the scroll box that holds it, stands at 56, 16.
                auto* scroll = qobject_cast<QScrollArea*>(form.Label1->parentWidget());
                // A scroll area puts its content into a viewport, so the area is the label's
                // grandparent. For a label that stands directly on the window the cast gives null,
                // and scroll stays null.
                if (scroll == nullptr)
                    scroll =
                        qobject_cast<QScrollArea*>(form.Label1->parentWidget()->parentWidget());
                // From here on the sizes follow the visible box, not the label, which may be
                // larger inside it.
                const QRect box = scroll ? scroll->geometry() : form.Label1->geometry();
                EXPECT_EQ(box.topLeft(), QPoint(56, 16));
                const QRect area = form.screen()->availableGeometry();
                // The scroll box must appear exactly when the full label with its margins would
                // not fit, in height or in width, and not otherwise.
                EXPECT_EQ(scroll != nullptr,
                          label.height() + 81 > area.height() || label.width() + 64 > area.width());

                const std::vector<QPushButton*> buttonsShown = ShownButtons(form);
                const int n = int(buttonsShown.size());
                // The widest of three demands wins. With a box 100 wide and two buttons they are
                // 164, 155 and 182, so the window is 182 wide. All nine buttons need 805.
                const int width = std::max({box.width() + 64, 155, 89 * n + 4});
                const int height = box.height() + 81;
                EXPECT_EQ(form.size(), QSize(width, height));
                // The space the buttons leave is split into one gap more than there are buttons,
                // rounded down. Two buttons in 182 give (182 - 170) / 3 = 4, so they start at 4
                // and 93; one button in 155 starts at 35. With no buttons the divisor is still 1.
                const int gap = (width - 85 * n) / (n + 1);
                for (int k = 1; k <= n; ++k)
                    EXPECT_EQ(buttonsShown[static_cast<std::size_t>(k - 1)]->geometry(),
                              QRect(k * gap + (k - 1) * 85, height - 35, 85, 25));
                // Hidden buttons are moved to the same row as the shown ones.
                for (QPushButton* button : AllButtons(form))
                    EXPECT_EQ(button->y(), height - 35);
                // In the middle of the screen, and never past its free area; only a row of
                // all nine buttons is wider than this screen, and starts at its left edge.
                const QRect outer = form.frameGeometry();
                if (outer.width() <= area.width()) {
                    EXPECT_EQ(outer.left(), (screen.width() - outer.width()) / 2);
                } else {
                    EXPECT_EQ(outer.left(), area.left());
                }
                EXPECT_EQ(outer.top(), (screen.height() - outer.height()) / 2);
                EXPECT_GE(outer.top(), area.top());
                EXPECT_LE(outer.bottom(), area.bottom());
                // Text inside a scroll box is cut off on purpose, so only a window without one
                // must show everything in full.
                if (!scroll) {
                    EXPECT_EQ(CutOffParts(form), std::vector<std::string>());
                }
            })});
            EXPECT_EQ(ShowMessageForm(text, kKindInformation, buttons, 0), kResultCancel);
        }
    }
}

TEST_F(MessageFormTest, AnEmptyLineStandsBetweenTwoCarriageReturns) {
    // Filled in while the windows are open and compared after both have closed. The answers are
    // used in order, the first by the first call and the second by the second.
    int oneBreak = 0;
    int twoBreaks = 0;
    int lineSpacing = 0;
    ModalAnswerer answerer(
        {Inspect<TMessageForm>([&](TMessageForm& form) { oneBreak = form.Label1->height(); }),
         Inspect<TMessageForm>([&](TMessageForm& form) {
             twoBreaks = form.Label1->height();
             lineSpacing = form.Label1->fontMetrics().lineSpacing();
         })});
    EXPECT_EQ(ShowMessageForm("Uloženo.\rKonec."_cp, kKindInformation, kButtonsOk, 0),
              kResultCancel);
    EXPECT_EQ(ShowMessageForm("Uloženo.\r\rKonec."_cp, kKindInformation, kButtonsOk, 0),
              kResultCancel);
    // The second carriage return must add exactly one line.
    EXPECT_EQ(twoBreaks - oneBreak, lineSpacing);
}

// Enter presses the button that has the focus, whichever it is: Tab moves the focus along
// the shown buttons, as a user does before pressing Enter.
TEST_F(MessageFormTest, EnterPressesTheFocusedButton) {
    struct Case {
        MessageButtons buttons;
        int tabs;
        ModalResult result;
    };
    // Focus starts on the first shown button, so the number of tabs is the index of the button
    // pressed: two tabs in Abort, Retry, Ignore reach Ignore.
    const Case cases[] = {
        {kButtonsYesNo, 0, kResultYes},
        {kButtonsYesNo, 1, kResultNo},
        {kButtonOk | kButtonCancel, 1, kResultCancel},
        {kButtonYes | kButtonNo | kButtonCancel, 2, kResultCancel},
        {kButtonAbort | kButtonRetry | kButtonIgnore, 2, kResultIgnore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.buttons) << " tabs " << c.tabs);
        ModalAnswerer answerer({[&c](QWidget&) {
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The cast also proves that Tab has landed on a button and not on some other widget.
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            ASSERT_NE(focused, nullptr);
            // The focused button shows that it is the one Enter presses.
            EXPECT_TRUE(focused->isDefault());
            QTest::keyClick(focused, Qt::Key_Return);
        }});
        EXPECT_EQ(ShowMessageForm(kText, kKindWarning, c.buttons, 0), c.result);
    }
}

// A tab in a text is drawn out to the next tab stop, and the label is sized for that: laid out
// by its own rules at its width, the text needs no more lines than the label has room for.
TEST_F(MessageFormTest, TabsAreMeasuredAsTheyAreDrawn) {
    // A tab between words, many short steps from stop to stop, and a run of leading tabs.
    const std::string texts[] = {
        "Chyba při zápisu do souboru \"/srv/sada/nastavení\tstaré/DB.ini\"..."_cp,
        "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp",
        "\t\t\t\t\t\t\t\tkonec",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ModalAnswerer answerer({Inspect<TMessageForm>([](TMessageForm& form) {
            QLabel& label = *form.Label1;
            // heightForWidth() is the label's own answer to how much height its text needs at this
            // width; more than it has would mean that the last line is cut.
            EXPECT_LE(label.heightForWidth(label.width()), label.height());
        })});
        (void)ShowMessageForm(text, kKindError, kButtonsOk, 0);
    }
}

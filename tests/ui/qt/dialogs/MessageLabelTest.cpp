/*
 * Checks how ToLabelText turns message bytes into the text a label shows: line breaks become line
 * feeds, single ampersands vanish and doubled ones leave one.
 */
#include "ui/qt/dialogs/MessageLabel.h"
#include "platform/Cp1250Literal.h"
#include "ui/qt/glue/ToolkitText.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(LabelText, BreaksLinesAndHidesMnemonicMarks) {
    struct Case {
        std::string text;
        QString shown;
    };
    // Ampersands are read from the left in pairs: in "&&&x" the first two give one "&" and the
    // third, a mark for x, disappears.
    const Case cases[] = {
        {"Chyba při zápisu.\rZkuste to znovu."_cp,
         QString::fromUtf8("Chyba při zápisu.\nZkuste to znovu.")},
        {"a\nb", "a\nb"},
        {"a\r\nb", "a\nb"},   // the pair is one break
        {"a\n\rb", "a\n\nb"}, // the other way round, two
        {"a\r\rb", "a\n\nb"}, // an empty line between
        {"&Test připojení"_cp, QString::fromUtf8("Test připojení")},
        {"A && B", "A & B"},
        {"&&&x", "&x"},
        {"&&&&", "&&"},
        {"konec&", "konec"}, // a mark with nothing to mark
        {"&\r", "\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLabelText(c.text), c.shown) << c.text;
}

TEST(LabelText, KeepsEveryOtherByteOfTheCodePage) {
    std::string all;
    // The three bytes with a meaning of their own are left out; the rest, NUL included, must pass
    // like plain conversion.
    for (int b = 0; b < 256; ++b) {
        if (b != '&' && b != '\r' && b != '\n')
            all.push_back(char(b));
    }
    EXPECT_EQ(ToLabelText(all), ToQString(all));
}

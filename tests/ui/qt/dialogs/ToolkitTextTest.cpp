/*
 * Checks that code page bytes survive the conversion to QString and back, and that FromQString
 * gives nullopt for characters Windows-1250 lacks.
 */
#include "ui/qt/glue/ToolkitText.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(WidgetText, EveryByteSurvivesTheWayThroughQString) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    EXPECT_EQ(FromQString(ToQString(all)), all);
}

TEST(WidgetText, RefusesWhatTheCodePageCannotHold) {
    // The last letter, í, is the single byte 0xED.
    EXPECT_EQ(FromQString(QString::fromUtf8("Nastavení")),
              std::optional<std::string>("Nastaven\xED"));
    EXPECT_EQ(FromQString(QString::fromUtf8("日本")), std::nullopt);
    EXPECT_EQ(FromQString(QString::fromUtf8("ÿ")), std::nullopt); // y with diaeresis: not in 1250
}

#include "tests/support/widgets/WidgetTest.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

using namespace dbs::test;

using WindowChecks = WidgetTest;

TEST_F(WindowChecks, FindCutOffPartsAndNothingElse) {
    auto window = std::make_unique<QWidget>();
    window->resize(300, 100);
    auto* fits = new QPushButton(QStringLiteral("&OK"), window.get());
    fits->setGeometry(10, 60, 85, 25);
    auto* label = new QLabel(QStringLiteral("A text that fits"), window.get());
    label->setGeometry(10, 10, 280, 30);
    window->show();
    EXPECT_EQ(CutOffParts(*window), std::vector<std::string>());

    fits->setGeometry(10, 60, 20, 25);
    label->resize(30, 30);
    auto* outside = new QPushButton(QStringLiteral("X"), window.get());
    outside->setGeometry(280, 60, 85, 25);
    outside->show();
    EXPECT_EQ(CutOffParts(*window),
              (std::vector<std::string>{"QPushButton reaches out of the window",
                                        "QLabel \"A text that fits\" is cut off",
                                        "QPushButton \"&OK\" is cut off"}));
}

TEST_F(WindowChecks, LeftOverWindowsListsLiveTopLevelWidgets) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("left"));
    EXPECT_EQ(LeftOverWindows(), std::vector<std::string>{"QWidget \"left\""});
    window.reset();
    EXPECT_EQ(LeftOverWindows(), std::vector<std::string>());
}

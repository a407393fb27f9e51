/*
 * Builds small windows by hand and compares the whole list returned by CutOffParts or
 * LeftOverWindows, so the wording and order of the entries are checked along with their number.
 * The two layout tests first get an empty list from a good layout and then spoil it, which ties
 * each report to the change just made. Child controls are created with the window as parent and go
 * with it, so the unique_ptr is the only owner a test needs.
 */
#include "tests/support/widgets/WidgetTest.h"

#include <QLabel>
#include <QLineEdit>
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
    // The right edge lies at 280 + 85 = 365, beyond the window's width of 300.
    outside->setGeometry(280, 60, 85, 25);
    // A child added after its window was shown stays hidden until shown itself, and a hidden one
    // would not be reported.
    outside->show();
    EXPECT_EQ(CutOffParts(*window),
              (std::vector<std::string>{"QPushButton reaches out of the window",
                                        "QLabel \"A text that fits\" is cut off",
                                        "QPushButton \"&OK\" is cut off"}));
}

// As a number field over the end of its label, with the label's text whole beneath it.
TEST_F(WindowChecks, ALabelUnderAnotherControlIsCutOff) {
    auto window = std::make_unique<QWidget>();
    window->resize(300, 100);
    auto* label = new QLabel(QStringLiteral("A text that fits"), window.get());
    label->setGeometry(10, 10, 200, 20);
    auto* field = new QLineEdit(window.get());
    field->setGeometry(220, 10, 70, 20);
    window->show();
    EXPECT_EQ(CutOffParts(*window), std::vector<std::string>());

    // The field now starts at 150, inside the label's span of 10 to 210. The label keeps its size,
    // so covered is reported, not cut off.
    field->move(150, 10);
    EXPECT_EQ(CutOffParts(*window),
              std::vector<std::string>{"QLabel \"A text that fits\" is covered by QLineEdit"});
}

TEST_F(WindowChecks, LeftOverWindowsListsLiveTopLevelWidgets) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("left"));
    EXPECT_EQ(LeftOverWindows(), std::vector<std::string>{"QWidget \"left\""});
    window.reset();
    EXPECT_EQ(LeftOverWindows(), std::vector<std::string>());
}

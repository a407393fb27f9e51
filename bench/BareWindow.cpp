// The settings window's widgets in a bare Qt dialog: no settings, no client library, no
// pictures. What bench/window-memory.sh compares the settings program's start with.

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Each child widget is created with a parent, so the window deletes the whole tree when it goes
// out of scope. The window is declared after the application and so is destroyed before it, as Qt
// requires.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QDialog window;
    window.setWindowTitle(QStringLiteral("Nastavení databáze"));
    window.setFixedSize(410, 265);
    auto* group = new QGroupBox(QStringLiteral(" Databáze: "), &window);
    group->setGeometry(8, 8, 393, 177);
    for (int row = 0; row < 4; ++row) {
        (new QLabel(QStringLiteral("&Pole:"), group))->setGeometry(16, 24 + row * 28, 90, 16);
        (new QLineEdit(group))->setGeometry(112, 20 + row * 28, 265, 21);
    }
    // These rows stand 20 apart instead of 28: the spin boxes start at 132 and 152, below the last
    // line edit, which ends at 104 + 21 = 125.
    for (int row = 0; row < 2; ++row) {
        (new QLabel(QStringLiteral("Velikost:"), group))->setGeometry(16, 136 + row * 20, 90, 16);
        auto* size = new QSpinBox(group);
        size->setRange(65536, 16777216);
        size->setGeometry(112, 132 + row * 20, 121, 21);
    }
    auto* panel = new QFrame(&window);
    panel->setFrameShape(QFrame::Panel);
    panel->setGeometry(8, 192, 393, 2);
    for (int column = 0; column < 3; ++column)
        (new QPushButton(QStringLiteral("&Tlačítko"), &window))
            ->setGeometry(8 + column * 135, 208, 125, 33);
    // show() does not block; exec() runs until the dialog emits finished, which quits the loop.
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}

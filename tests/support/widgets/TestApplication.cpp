#include "tests/support/widgets/TestApplication.h"

#include "ui/qt/progress/WindowMessageLoop.h"

namespace dbs::test {

QApplication& TestApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "dbs_widget_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: widgets of a failed test may outlive every scope but the program's.
    auto* application = new QApplication(argc, argv);
    // As in the program: the database layer serves the windows while it waits.
    InstallWindowMessageLoop();
    return *application;
}

} // namespace dbs::test

#include "ui/qt/progress/WindowMessageLoop.h"

#include "sql/Progress.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <atomic>

namespace dbs {

namespace {

class QtWindowMessages final : public WindowMessages {
public:
    void ProcessPending() override { QCoreApplication::processEvents(); }

    void WaitAndProcess(bool withUserInput, std::chrono::milliseconds wait) override {
        Remember();
        // The timer ends the wait when no message comes.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(wait);
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents |
            (withUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
    }

    void Wake() override {
        // A wake before the wait makes the wait return at once.
        if (QAbstractEventDispatcher* dispatcher = dispatcher_.load())
            dispatcher->wakeUp();
    }

    // On the window thread.
    void Remember() { dispatcher_.store(QAbstractEventDispatcher::instance()); }

private:
    std::atomic<QAbstractEventDispatcher*> dispatcher_{nullptr};
};

} // namespace

void InstallWindowMessageLoop() {
    static QtWindowMessages messages;
    messages.Remember();
    InstallWindowMessages(&messages);
}

} // namespace dbs

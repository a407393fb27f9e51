/*
 * Measures event-loop stalls and counts paint events, both from callbacks that run inside that
 * loop.
 */
#include "tests/support/widgets/Responsiveness.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace dbs::test {

Ticker::Ticker(std::function<void()> action, int intervalMs) : action_(std::move(action)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // restart() returns the elapsed time and begins the next span, so the action's own run
        // counts towards the next gap.
        longestGap_ = std::max(longestGap_, sinceLast_.restart());
        action_();
    });
    timer_.start(intervalMs);
    sinceLast_.start();
}

PaintCounter::PaintCounter(QWidget& window) {
    window.installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint)
        ++count_;
    return false;
}

} // namespace dbs::test

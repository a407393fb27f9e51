#pragma once
// Watching that the window thread stays responsive while code under test runs on it.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace dbs::test {

// Runs an action every few milliseconds while the code under test runs, and keeps the longest
// time that passed between two runs: how long the window thread was away.
class Ticker {
public:
    explicit Ticker(std::function<void()> action, int intervalMs = 20);
    qint64 longestGapMs() const { return longestGap_; }
    void Stop() { timer_.stop(); }

private:
    std::function<void()> action_;
    QTimer timer_;
    QElapsedTimer sinceLast_;
    qint64 longestGap_ = 0;
};

// Counts the paint events of a window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window);
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

} // namespace dbs::test

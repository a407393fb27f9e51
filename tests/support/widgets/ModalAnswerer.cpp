#include "tests/support/widgets/ModalAnswerer.h"

#include "platform/Text.h"
#include "tests/support/widgets/TestApplication.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace dbs::test {

namespace {

constexpr int kLookIntervalMs = 10;

std::string Cp1250(const QString& text) {
    // UTF-8 only for what Windows-1250 cannot hold, so that a report still shows it.
    return FromQString(text).value_or(text.toStdString());
}

std::vector<QAbstractButton*> VisibleButtons(QWidget& window) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            buttons.push_back(button);
    }
    const auto place = [&window](const QAbstractButton* b) { return b->mapTo(&window, QPoint()); };
    std::sort(buttons.begin(), buttons.end(), [&](auto* a, auto* b) {
        const QPoint pa = place(a), pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return buttons;
}

// Enter presses the focused push button when it is an auto-default one, else the default.
std::string DefaultButton(QWidget& window) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && focused->window() == &window && focused->autoDefault())
        return Cp1250(focused->text());
    for (QAbstractButton* button : VisibleButtons(window)) {
        auto* push = qobject_cast<QPushButton*>(button);
        if (push && push->isDefault())
            return Cp1250(push->text());
    }
    return {};
}

ShownWindow Describe(QWidget& window) {
    ShownWindow shown;
    shown.title = Cp1250(window.windowTitle());
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            shown.labels.push_back(Cp1250(label->text()));
    }
    for (QAbstractButton* button : VisibleButtons(window))
        shown.buttons.push_back(Cp1250(button->text()));
    shown.defaultButton = DefaultButton(window);
    shown.geometry = window.geometry();
    return shown;
}

// A click by mnemonic goes down first and is let go a moment later; the answer waits.
bool ButtonBeingPressed(QWidget& window) {
    const auto buttons = window.findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QAbstractButton* b) { return b->isVisible() && b->isDown(); });
}

// For failure messages, in UTF-8.
std::string Summary(const ShownWindow& window) {
    std::string text = "\"" + window.title + "\"";
    for (const std::string& label : window.labels)
        text += " " + label.substr(0, 80);
    return ToUtf8(text);
}

// The answerers alive, oldest first; only the newest answers, so that one made inside the
// scope of another takes the windows until it ends.
std::vector<const ModalAnswerer*> gAnswerers;

} // namespace

ModalAnswer PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return [key, modifiers](QWidget& window) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused && focused->window() == &window ? focused : &window;
        QTest::keyClick(target, key, modifiers);
    };
}

ModalAnswer ClickButton(const std::string& caption) {
    return [caption](QWidget& window) {
        for (QAbstractButton* button : VisibleButtons(window)) {
            if (button->text() == ToQString(caption)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << ToUtf8(caption) << "\" in " << Summary(Describe(window));
        CloseBox()(window);
    };
}

ModalAnswer CloseBox() {
    return [](QWidget& window) {
        // Through the window system's close request, as the close box sends it.
        if (QWindow* handle = window.windowHandle())
            handle->close();
        else
            window.close();
    };
}

void ReportWindowOfOtherType(QWidget& window, const char* expectedType) {
    ADD_FAILURE() << "the modal window is a " << window.metaObject()->className() << ", not a "
                  << expectedType << ": " << Summary(Describe(window));
}

ModalAnswerer::ModalAnswerer(std::vector<ModalAnswer> answers)
    : answers_(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end())) {
    TestApplication();
    gAnswerers.push_back(this);
    schedule();
}

ModalAnswerer::~ModalAnswerer() {
    std::erase(gAnswerers, this);
    if (!answers_.empty())
        ADD_FAILURE() << answers_.size() << " answer(s) left: fewer modal windows came";
    for (const ShownWindow& window : unasked_)
        ADD_FAILURE() << "modal window with no answer left, closed: " << Summary(window);
}

void ModalAnswerer::add(ModalAnswer answer) {
    answers_.push_back(std::move(answer));
}

void ModalAnswerer::schedule() {
    QTimer::singleShot(kLookIntervalMs, &timerContext_, [this] { poll(); });
}

void ModalAnswerer::poll() {
    if (gAnswerers.back() != this) {
        schedule();
        return;
    }
    QWidget* window = QApplication::activeModalWidget();
    if (window && window->isVisible() && !window->isActiveWindow()) {
        // A window manager gives activation back to the window below a closed one; the
        // offscreen platform does not.
        window->activateWindow();
    }
    if (!window || !window->isVisible() || !window->isActiveWindow() ||
        ButtonBeingPressed(*window)) {
        schedule();
        return;
    }
    ShownWindow shown = Describe(*window);
    // Before answering: an answer may open another modal window and wait inside it.
    schedule();
    if (answers_.empty()) {
        unasked_.push_back(std::move(shown));
        CloseBox()(*window);
        return;
    }
    shown_.push_back(std::move(shown));
    ModalAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    answer(*window);
}

} // namespace dbs::test

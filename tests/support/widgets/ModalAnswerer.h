#pragma once
// Answers the modal windows that code under test opens. A timer looks for the active modal
// window (QApplication::activeModalWidget), records what it shows and gives it the next
// answer: a key, a click on a button by its caption, the close box, or any other action.
// Windows that open one after the other, or one above another, get the answers in order.

#include <QObject>
#include <QRect>
#include <QWidget>
#include <Qt>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace dbs::test {

// What a modal window showed when its answer came. Texts are Windows-1250 bytes.
struct ShownWindow {
    std::string title;
    std::vector<std::string> labels;  // the visible labels that show a text
    std::vector<std::string> buttons; // captions of the visible buttons, left to right
    std::string defaultButton;        // the caption of the button Enter presses, or empty
    QRect geometry;                   // the client area on the screen
};

using ModalAnswer = std::function<void(QWidget& window)>;

// Sends a key to the window's focused widget, e.g. Qt::Key_Escape, Qt::Key_Return, or
// Qt::Key_A with Qt::AltModifier for the mnemonic "&A...".
ModalAnswer PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the visible button with this caption ("&" included) with the mouse.
ModalAnswer ClickButton(const std::string& caption);
// Closes the window as its close box does.
ModalAnswer CloseBox();

void ReportWindowOfOtherType(QWidget& window, const char* expectedType);

// Looks at the open window as the window class it should be (a failure of the test when it
// is not), then answers it: Inspect<TMessageForm>([](TMessageForm& form) {...}, PressKey(...)).
template <class Window>
ModalAnswer Inspect(std::function<void(Window&)> look, ModalAnswer answer = CloseBox()) {
    return [look = std::move(look), answer = std::move(answer)](QWidget& window) {
        if (auto* typed = qobject_cast<Window*>(&window))
            look(*typed);
        else
            ReportWindowOfOtherType(window, Window::staticMetaObject.className());
        answer(window);
    };
}

class ModalAnswerer {
public:
    explicit ModalAnswerer(std::vector<ModalAnswer> answers = {});
    // Fails the running test when answers are left or a window came with none left.
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    void add(ModalAnswer answer);
    // The windows answered so far, in order.
    const std::vector<ShownWindow>& shown() const { return shown_; }

private:
    void poll();
    void schedule();

    std::deque<ModalAnswer> answers_;
    std::vector<ShownWindow> shown_;
    std::vector<ShownWindow> unasked_;
    QObject timerContext_; // its end cancels a pending look
};

} // namespace dbs::test

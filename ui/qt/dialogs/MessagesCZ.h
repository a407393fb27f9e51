#pragma once
// The Czech message window: every message of the settings program goes through it. A fresh
// window per message, sized to its text, with an icon and caption by kind, any of nine
// buttons, an optional timeout, shown modally.

#include "ui/MessageTypes.h"

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace dbs {

class TMessageForm : public QDialog {
    Q_OBJECT

public:
    explicit TMessageForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1 = nullptr; // "&Ano", 6
    QPushButton* BitBtn2 = nullptr; // "&Ne", 7
    QPushButton* BitBtn3 = nullptr; // "&OK", 1, the default button
    QPushButton* BitBtn4 = nullptr; // "&Storno", 2, always a cancel button
    QPushButton* BitBtn5 = nullptr; // "Př&erušit", 3
    QPushButton* BitBtn6 = nullptr; // "O&pakovat", 4
    QPushButton* BitBtn7 = nullptr; // "&Ignorovat", 5
    QPushButton* BitBtn8 = nullptr; // "&Všechny", 8
    QPushButton* BitBtn9 = nullptr; // "&Nápověda", does not close the window
    QLabel* Image1 = nullptr;       // information
    QLabel* Image2 = nullptr;       // error
    QLabel* Image3 = nullptr;       // warning
    QLabel* Image4 = nullptr;       // question
    QLabel* Label1 = nullptr;
    QTimer* Timer_Cekani = nullptr;

    void BitBtn9Click();
    void Timer_CekaniTimer();

    void setTimeoutResult(ModalResult result) { timeoutResult_ = result; }
    // Esc clicks the shown, enabled button that has the cancel role.
    void setCancel(QPushButton* button, bool cancel);
    bool isCancel(const QPushButton* button) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The close box and the system's close command.
    void reject() override;

private:
    ModalResult timeoutResult_ = kResultNone;
    std::vector<QPushButton*> cancelButtons_;
};

// Text in Windows-1250 bytes. A kind above 4 is the custom kind; bits that name no button
// are ignored. With timeoutSeconds > 0 the window closes itself after that time with
// timeoutResult, unless that is 0. Returns the modal result of the button that closed the
// window, 2 for the close box.
ModalResult ShowMessageFormEx(const std::string& text, MessageKind kind, MessageButtons buttons,
                              ModalResult timeoutResult, std::int32_t timeoutSeconds,
                              std::int32_t helpContext);
// ShowMessageFormEx without a timeout.
ModalResult ShowMessageForm(const std::string& text, MessageKind kind, MessageButtons buttons,
                            std::int32_t helpContext);

// The help context of the most recent ShowMessageFormEx; the help button shows its topic.
std::int32_t MessageHelpContext();

} // namespace dbs

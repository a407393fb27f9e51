#pragma once
// The Czech message window drawn with Qt Widgets (ui/MessageWindow.h).

#include "ui/MessageTypes.h"
#include "ui/MessageWindow.h"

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

} // namespace dbs

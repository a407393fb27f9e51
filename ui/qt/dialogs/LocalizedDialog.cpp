#include "ui/LocalizedDialog.h"

#include "ui/HelpSystem.h"
#include "ui/LocalizedDialogButtons.h"
#include "ui/MessageKinds.h"
#include "ui/qt/dialogs/MessageLabel.h"
#include "ui/qt/glue/ScreenPlacement.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <string_view>
#include <utility>
#include <vector>

namespace dbs {

namespace {

QMessageBox::Icon BoxIcon(MessageKind kind) {
    switch (KindIcon(kind)) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

class LocalizedMessageBox : public QMessageBox {
public:
    LocalizedMessageBox(const std::string& text, MessageKind kind, MessageButtons buttons,
                        std::int32_t helpContext);
    ModalResult modalResult() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* buttonOf(MessageButtons bit) const;
    void keepOpenOnHelp(QPushButton* help, std::int32_t helpContext);
    void translateButtons();

    std::vector<std::pair<MessageButtons, QPushButton*>> buttons_;
    QPushButton* cancel_ = nullptr;
};

LocalizedMessageBox::LocalizedMessageBox(const std::string& text, MessageKind kind,
                                         MessageButtons buttons, std::int32_t helpContext) {
    setStandardButtons(QMessageBox::NoButton); // the empty set shows no button, not OK
    setIcon(BoxIcon(kind));
    setTextFormat(Qt::PlainText);
    setText(ToLabelText(text));
    setWindowTitle(ToQString(KindCaption(kind)));
    for (const DialogButton& entry : kDialogButtons) {
        if (!Contains(buttons, entry.bit))
            continue;
        auto* button = new QPushButton(ToQString(entry.caption));
        // One role for all: the button box orders buttons by role, and the table's order
        // is the dialog's.
        addButton(button, QMessageBox::ActionRole);
        buttons_.emplace_back(entry.bit, button);
        if (entry.bit == kButtonHelp)
            keepOpenOnHelp(button, helpContext);
    }
    translateButtons();
    if (QPushButton* byDefault = buttonOf(DialogDefaultButton(buttons)))
        setDefaultButton(byDefault);
    cancel_ = buttonOf(DialogCancelButton(buttons));
}

QPushButton* LocalizedMessageBox::buttonOf(MessageButtons bit) const {
    for (const auto& [shown, button] : buttons_) {
        if (shown == bit)
            return button;
    }
    return nullptr;
}

// The message box closes on every button of its button box; help must leave it open.
void LocalizedMessageBox::keepOpenOnHelp(QPushButton* help, std::int32_t helpContext) {
    QObject::disconnect(help, &QAbstractButton::clicked, findChild<QDialogButtonBox*>(), nullptr);
    connect(help, &QAbstractButton::clicked, this, [helpContext] { ShowHelpTopic(helpContext); });
}

void LocalizedMessageBox::translateButtons() {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (const auto caption = FromQString(button->text()))
            button->setText(ToQString(TranslateButtonCaption(*caption)));
    }
}

ModalResult LocalizedMessageBox::modalResult() const {
    for (const DialogButton& entry : kDialogButtons) {
        if (const QPushButton* button = buttonOf(entry.bit); button && button == clickedButton())
            return entry.result;
    }
    return kResultCancel;
}

void LocalizedMessageBox::keyPressEvent(QKeyEvent* event) {
    // Esc answers only the table's cancel button, never a button the message box would
    // pick by itself (a lone button, an Abort).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancel_)
            cancel_->click();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void LocalizedMessageBox::closeEvent(QCloseEvent* event) {
    // The close box always gives 2; the message box would refuse it without an escape
    // button, or give that button's result.
    QDialog::closeEvent(event);
}

void LocalizedMessageBox::showEvent(QShowEvent* event) {
    // The message box takes its final size only here, after the dialog has placed itself by a
    // guessed frame; centred anew, it stands in the middle of the screen.
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}

} // namespace

ModalResult ShowLocalizedDialog(const std::string& text, MessageKind kind, MessageButtons buttons,
                                std::int32_t helpContext) {
    LocalizedMessageBox box(text, kind, buttons, helpContext);
    box.exec();
    return box.modalResult();
}

} // namespace dbs

#include "ui/qt/dialogs/LocalizedDialog.h"

#include "platform/Cp1250Literal.h"
#include "ui/MessageKinds.h"
#include "ui/qt/dialogs/HelpSystem.h"
#include "ui/qt/dialogs/LabelText.h"
#include "ui/qt/dialogs/WidgetText.h"
#include "ui/qt/dialogs/WindowPlacement.h"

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

struct DialogButton {
    MessageButtons bit;
    std::string_view caption;
    ModalResult result;
};

// The standard dialog's buttons in its order, with their standard captions.
constexpr DialogButton kDialogButtons[] = {
    {kButtonYes, "&Yes", kResultYes},
    {kButtonNo, "&No", kResultNo},
    {kButtonOk, "OK", kResultOk},
    {kButtonCancel, "Cancel", kResultCancel},
    {kButtonAbort, "&Abort", kResultAbort},
    {kButtonRetry, "&Retry", kResultRetry},
    {kButtonIgnore, "&Ignore", kResultIgnore},
    {kButtonAll, "&All", kResultAll},
    {kButtonNoToAll, "N&o to All", kResultNoToAll},
    {kButtonYesToAll, "Yes to &All", kResultYesToAll},
    {kButtonHelp, "&Help", kResultNone},
};

struct Translation {
    std::string_view from;
    Cp1250Literal to;
};

// Compared in this order, exactly and with case. Some rows meet no standard caption
// ("OK", "Cancel", "N&o to All" and "Yes to &All" stay English); they are kept as the
// suite has them. No replacement equals a later row, so the first match is the last.
constexpr Translation kTranslations[] = {
    {"&Yes", "&Ano"_cp},
    {"&No", "&Ne"_cp},
    {"&OK", "&OK"_cp},
    {"&Cancel", "&Storno"_cp},
    {"&Abort", "Př&erušit"_cp},
    {"&Retry", "O&pakovat"_cp},
    {"&Ignore", "&Ignorovat"_cp},
    {"&All", "&Všechny"_cp},
    {"&NoToAll", "&Ne pro všecny"_cp},
    {"&YesToAll", "&Ano pro všecny"_cp},
    {"&Help", "&Nápověda"_cp},
};

QMessageBox::Icon KindIcon(MessageKind kind) {
    switch (kind) {
    case kKindWarning:
        return QMessageBox::Warning;
    case kKindError:
        return QMessageBox::Critical;
    case kKindInformation:
        return QMessageBox::Information;
    case kKindConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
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
    QPushButton* firstOf(std::initializer_list<MessageButtons> bits) const;
    void keepOpenOnHelp(QPushButton* help, std::int32_t helpContext);
    void translateButtons();

    std::vector<std::pair<MessageButtons, QPushButton*>> buttons_;
    QPushButton* cancel_ = nullptr;
};

LocalizedMessageBox::LocalizedMessageBox(const std::string& text, MessageKind kind,
                                         MessageButtons buttons, std::int32_t helpContext) {
    setStandardButtons(QMessageBox::NoButton); // the empty set shows no button, not OK
    setIcon(KindIcon(kind));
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
    if (QPushButton* byDefault = firstOf({kButtonOk, kButtonYes, kButtonRetry}))
        setDefaultButton(byDefault);
    cancel_ = firstOf({kButtonCancel, kButtonNo, kButtonOk});
}

QPushButton* LocalizedMessageBox::buttonOf(MessageButtons bit) const {
    for (const auto& [shown, button] : buttons_) {
        if (shown == bit)
            return button;
    }
    return nullptr;
}

QPushButton* LocalizedMessageBox::firstOf(std::initializer_list<MessageButtons> bits) const {
    for (MessageButtons bit : bits) {
        if (QPushButton* button = buttonOf(bit))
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

std::string TranslateButtonCaption(const std::string& caption) {
    for (const Translation& row : kTranslations) {
        if (caption == row.from)
            return row.to;
    }
    return caption;
}

ModalResult ShowLocalizedDialog(const std::string& text, MessageKind kind, MessageButtons buttons,
                                std::int32_t helpContext) {
    LocalizedMessageBox box(text, kind, buttons, helpContext);
    box.exec();
    return box.modalResult();
}

} // namespace dbs

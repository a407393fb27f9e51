#include "ui/qt/dialogs/MessagesCZ.h"

#include "platform/Cp1250Literal.h"
#include "ui/HelpSystem.h"
#include "ui/MessageFormButtons.h"
#include "ui/MessageFormLayout.h"
#include "ui/MessageKinds.h"
#include "ui/qt/dialogs/ButtonPictures.h"
#include "ui/qt/dialogs/MessageFormAccessible.h"
#include "ui/qt/dialogs/MessageLabel.h"
#include "ui/qt/glue/DialogFont.h"
#include "ui/qt/glue/GeometryConversion.h"
#include "ui/qt/glue/ScreenPlacement.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace dbs {

namespace {

// The components of the buttons, in the order of the shared button table.
constexpr QPushButton* TMessageForm::*kButtonComponents[] = {
    &TMessageForm::BitBtn1, &TMessageForm::BitBtn2, &TMessageForm::BitBtn3,
    &TMessageForm::BitBtn4, &TMessageForm::BitBtn5, &TMessageForm::BitBtn6,
    &TMessageForm::BitBtn7, &TMessageForm::BitBtn8, &TMessageForm::BitBtn9,
};
static_assert(std::size(kButtonComponents) == kMessageFormButtons.size());

QPushButton* ButtonOf(const TMessageForm& form, std::size_t index) {
    return form.*kButtonComponents[index];
}

QLabel* NewImage(QWidget* form, QStyle::StandardPixmap icon, int top) {
    auto* image = new QLabel(form);
    image->setPixmap(form->style()->standardIcon(icon).pixmap(ToQSize(kImageRect.size())));
    image->setGeometry(QRect(QPoint(kImageRect.left, top), ToQSize(kImageRect.size())));
    image->hide();
    return image;
}

QLabel* KindImage(const TMessageForm& form, MessageKind kind) {
    switch (KindIcon(kind)) {
    case MessageIcon::Warning:
        return form.Image3;
    case MessageIcon::Error:
        return form.Image2;
    case MessageIcon::Information:
        return form.Image1;
    case MessageIcon::Question:
        return form.Image4;
    case MessageIcon::None:
        break;
    }
    return nullptr;
}

// The label wraps at word boundaries within the limit and takes the width of its widest
// line and the height of all lines; a longer word widens it. The measure is the one the
// label paints with.
void LayOutLabel(QLabel& label, const std::string& text, int widthLimit) {
    const QString shown = ToLabelText(text);
    label.setWordWrap(true);
    label.setText(shown);
    // An autosized label measures an empty caption as one blank line.
    // A label expands tabs to its tab stops when it draws, so it is measured that way too.
    const QRect measured = label.fontMetrics().boundingRect(
        QRect(0, 0, std::max(widthLimit, 1), QWIDGETSIZE_MAX),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
        shown.isEmpty() ? QStringLiteral(" ") : shown);
    label.setGeometry(QRect(ToQPoint(kLabelPos), measured.size()));
}

// A label that would take the window past the screen's free area scrolls inside a box that
// fits, so that the whole window and its buttons can be reached. Gives the size that the label,
// or its box, takes in the window.
QSize FitLabelToScreen(TMessageForm& form) {
    QLabel& label = *form.Label1;
    const QSize frame = OuterSize(form) - form.size();
    const Size room = LabelRoom(FromQSize(AvailableArea(form).size() - frame));
    const int bar = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const LabelBox box = FitLabelBox(FromQSize(label.size()), room, bar);
    if (!box.scrolls)
        return label.size();
    auto* scroll = new QScrollArea(&form);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setBackgroundRole(QPalette::Button);
    scroll->setWidget(&label); // the box owns the label from here on
    scroll->setGeometry(QRect(ToQPoint(kLabelPos), ToQSize(box.size)));
    return ToQSize(box.size);
}

} // namespace

TMessageForm::TMessageForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    InstallMessageFormAccessible();
    setWindowTitle(QStringLiteral("Message"));
    setFont(DialogFont());
    setBackgroundRole(QPalette::Button);
    resize(ToQSize(kMessageFormTemplateClient));
    QPoint at = ToQPoint(kTemplateButtonPos);
    for (std::size_t i = 0; i < kMessageFormButtons.size(); ++i) {
        const MessageFormButton& entry = kMessageFormButtons[i];
        auto* button = new QPushButton(ToQString(entry.caption), this);
        button->setGeometry(QRect(at, ToQSize(kButtonSize)));
        button->setIcon(DrawnPicture(entry.picture));
        button->setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
        button->hide();
        if (entry.result != kResultNone)
            connect(button, &QPushButton::clicked, this,
                    [this, r = entry.result] { done(ResultCode(r)); });
        this->*kButtonComponents[i] = button;
        at.rx() += kTemplateButtonStep;
    }
    connect(BitBtn9, &QPushButton::clicked, this, &TMessageForm::BitBtn9Click);
    Image1 = NewImage(this, QStyle::SP_MessageBoxInformation, 8);
    Image2 = NewImage(this, QStyle::SP_MessageBoxCritical, 24);
    Image3 = NewImage(this, QStyle::SP_MessageBoxWarning, 48);
    Image4 = NewImage(this, QStyle::SP_MessageBoxQuestion, 72);
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(QRect(ToQPoint(kLabelPos), ToQSize(kTemplateLabelSize)));
    Timer_Cekani = new QTimer(this);
    connect(Timer_Cekani, &QTimer::timeout, this, &TMessageForm::Timer_CekaniTimer);
}

void TMessageForm::BitBtn9Click() {
    ShowHelpTopic(MessageHelpContext(), MessageHelpText());
}

void TMessageForm::Timer_CekaniTimer() {
    Timer_Cekani->stop();
    if (timeoutResult_ != kResultNone)
        done(ResultCode(timeoutResult_));
}

void TMessageForm::setCancel(QPushButton* button, bool cancel) {
    std::erase(cancelButtons_, button);
    if (cancel)
        cancelButtons_.push_back(button);
}

bool TMessageForm::isCancel(const QPushButton* button) const {
    return std::find(cancelButtons_.begin(), cancelButtons_.end(), button) != cancelButtons_.end();
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (event->modifiers() != Qt::NoModifier)
            return;
        for (QPushButton* button : cancelButtons_) {
            if (button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        return; // no cancel button shown: Esc does nothing
    }
    QDialog::keyPressEvent(event);
}

void TMessageForm::reject() {
    done(ResultCode(kResultCancel));
}

ModalResult ShowMessageFormEx(const std::string& text, MessageKind kind, MessageButtons buttons,
                              ModalResult timeoutResult, std::int32_t timeoutSeconds,
                              std::int32_t helpContext) {
    SetMessageHelpContext(helpContext, text);
    auto form = std::make_unique<TMessageForm>();
    form->setTimeoutResult(timeoutResult);
    LayOutLabel(*form->Label1, text, LabelWidthLimit(form->screen()->geometry().width()));

    for (QLabel* image : {form->Image1, form->Image2, form->Image3, form->Image4}) {
        image->hide();
        image->move(ToQPoint(kImageRect.topLeft()));
    }
    form->setWindowTitle(ToQString(KindCaption(kind)));
    if (QLabel* image = KindImage(*form, kind))
        image->show();

    std::vector<QPushButton*> shown;
    for (std::size_t i = 0; i < kMessageFormButtons.size(); ++i) {
        const MessageFormButton& entry = kMessageFormButtons[i];
        QPushButton* button = ButtonOf(*form, i);
        button->setVisible(Contains(buttons, entry.bit));
        if (!button->isHidden())
            shown.push_back(button);
        button->setDefault(entry.bit == kMessageFormDefault);
        form->setCancel(button, IsMessageFormCancel(buttons, entry.bit));
    }

    const MessageFormLayout layout =
        LayOutMessageForm(FromQSize(FitLabelToScreen(*form)), ShownButtonCount(buttons));
    form->setFixedSize(ToQSize(layout.client));
    std::size_t k = 0;
    for (std::size_t i = 0; i < kMessageFormButtons.size(); ++i) {
        QPushButton* button = ButtonOf(*form, i);
        const int left = button->isHidden() ? button->x() : layout.buttonLefts[k++];
        button->move(left, layout.buttonTop);
    }
    CentreOnScreen(*form);
    // The first shown button has the focus, as the template's tab order gives; Enter presses
    // the focused button, and OK, the default button, when none has the focus.
    if (!shown.empty())
        shown.front()->setFocus();

    if (timeoutSeconds > 0) {
        form->Timer_Cekani->setInterval(TimeoutMilliseconds(timeoutSeconds));
        form->Timer_Cekani->start();
    }
    return ModalResult{form->exec()};
}

} // namespace dbs

#include "tests/support/widgets/WindowChecks.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace dbs::test {

namespace {

std::string Name(const QWidget& widget) {
    const QString name = widget.objectName();
    return std::string(widget.metaObject()->className()) +
           (name.isEmpty() ? "" : " " + name.toStdString());
}

// The room a plain-text label's text needs, measured as the label paints it.
QSize NeededRoom(const QLabel& label) {
    int flags = int(label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    // A label with a buddy shows its "&" as the underline of its access key.
    if (label.buddy() != nullptr)
        flags |= Qt::TextShowMnemonic;
    return label.fontMetrics().boundingRect(label.contentsRect(), flags, label.text()).size();
}

// Whether a push button's caption and picture fit inside its frame, as the style lays
// them out; a button may be narrower than it would like to be.
bool CaptionFits(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    const int picture = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    return text.width() + picture <= contents.width() && text.height() <= contents.height();
}

} // namespace

std::vector<std::string> LeftOverWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> left;
    for (QWidget* widget : QApplication::topLevelWidgets())
        left.push_back(Name(*widget) + " \"" + widget->windowTitle().toStdString() + "\"");
    return left;
}

std::vector<std::string> CutOffParts(QWidget& window) {
    std::vector<std::string> parts;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        const QRect place(child->mapTo(&window, QPoint()), child->size());
        if (!window.rect().contains(place))
            parts.push_back(Name(*child) + " reaches out of the window");
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const bool plain =
            label->textFormat() == Qt::PlainText ||
            (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        if (!label->isVisible() || label->text().isEmpty() || !plain)
            continue;
        const QSize needed = NeededRoom(*label);
        if (needed.width() > label->contentsRect().width() ||
            needed.height() > label->contentsRect().height())
            parts.push_back(Name(*label) + " \"" + label->text().toStdString() + "\" is cut off");
        // A control over a label hides part of its text.
        for (QWidget* sibling :
             label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (sibling != label && sibling->isVisible() &&
                sibling->geometry().intersects(label->geometry()))
                parts.push_back(Name(*label) + " \"" + label->text().toStdString() +
                                "\" is covered by " + Name(*sibling));
        }
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isVisible() && !CaptionFits(*button))
            parts.push_back(Name(*button) + " \"" + button->text().toStdString() + "\" is cut off");
    }
    return parts;
}

} // namespace dbs::test

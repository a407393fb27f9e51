#include "tests/support/widgets/WindowChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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
    return label.fontMetrics().boundingRect(label.contentsRect(), flags, label.text()).size();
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
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->sizeHint().width() > button->width())
            parts.push_back(Name(*button) + " \"" + button->text().toStdString() + "\" is cut off");
    }
    return parts;
}

} // namespace dbs::test

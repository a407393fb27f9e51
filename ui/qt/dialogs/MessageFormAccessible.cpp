#include "ui/qt/dialogs/MessageFormAccessible.h"

#include "ui/qt/dialogs/MessagesCZ.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace dbs {

namespace {

// Qt asks the factories for each class of the object, the most derived first.
QAccessibleInterface* AlertForMessageForm(const QString&, QObject* object) {
    auto* form = qobject_cast<TMessageForm*>(object);
    return form != nullptr ? new QAccessibleWidget(form, QAccessible::AlertMessage) : nullptr;
}

} // namespace

void InstallMessageFormAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(AlertForMessageForm);
        return true;
    }();
    (void)installed;
}

} // namespace dbs

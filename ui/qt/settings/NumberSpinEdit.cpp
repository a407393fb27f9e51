#include "ui/qt/settings/NumberSpinEdit.h"

#include "settings/Config.h"
#include "ui/qt/glue/ToolkitText.h"

#include <QLineEdit>
#include <algorithm>

namespace dbs {

NumberSpinEdit::NumberSpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(1);
    setValue(minimum);
}

int NumberSpinEdit::Bounded(int value) const {
    return std::clamp(value, minimum(), maximum());
}

int NumberSpinEdit::TextValue() const {
    return valueFromText(lineEdit()->text());
}

QValidator::State NumberSpinEdit::validate(QString& input, int&) const {
    // Any text may stand while it is typed, as in the suite; only characters that the
    // settings files cannot hold are refused.
    return FromQString(input) ? QValidator::Acceptable : QValidator::Invalid;
}

int NumberSpinEdit::valueFromText(const QString& text) const {
    const std::string bytes = FromQString(text).value_or(std::string());
    // A text that is no whole number counts as the lower bound.
    return Bounded(TextToInt(bytes, minimum()));
}

} // namespace dbs

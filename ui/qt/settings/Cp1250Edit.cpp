/*
 * Gives a line edit a validator that first drops line breaks and zero characters from the text,
 * then accepts it only if FromQString can convert it.
 */
#include "ui/qt/settings/Cp1250Edit.h"

#include "ui/qt/glue/ToolkitText.h"

#include <QLineEdit>
#include <QValidator>

namespace dbs {

namespace {

class Cp1250Validator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        // Backwards, so a removal shifts only characters already checked.
        for (qsizetype i = input.size(); i-- > 0;) {
            const QChar c = input.at(i);
            if (c == u'\r' || c == u'\n' || c == QChar::Null) {
                input.remove(i, 1);
                if (i < pos)
                    --pos;
            }
        }
        return FromQString(input) ? Acceptable : Invalid;
    }
};

} // namespace

void FilterCp1250(QLineEdit& edit) {
    // The edit is the validator's parent and deletes it.
    edit.setValidator(new Cp1250Validator(&edit));
}

} // namespace dbs

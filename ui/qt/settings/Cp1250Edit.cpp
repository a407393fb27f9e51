#include "ui/qt/settings/Cp1250Edit.h"

#include "ui/qt/glue/ToolkitText.h"

namespace dbs {

QValidator::State Cp1250Validator::validate(QString& input, int& pos) const {
    // A copied line brings its line break along; a value of the settings files cannot hold one,
    // so it is dropped from what is pasted, and so is a zero character.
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

} // namespace dbs

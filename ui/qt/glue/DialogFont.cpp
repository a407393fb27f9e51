#include "ui/qt/glue/DialogFont.h"

namespace dbs {

QFont DialogFont() {
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    // The windows were laid out for "MS Sans Serif", which is narrower than the usual Linux
    // sans-serif faces; their condensed cut keeps every caption inside its designed place.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace dbs

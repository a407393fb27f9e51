/*
 * Builds an 8-point font, with a hint for when the family is missing.
 */
#include "dialogs/DialogFont.h"

namespace dbs {

QFont DialogFont() {
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace dbs

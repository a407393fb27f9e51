/*
 * Passes text through LabelShownText with "\n" and converts the result for Qt.
 */
#include "ui/qt/dialogs/LabelText.h"

#include "ui/LabelText.h"
#include "ui/qt/dialogs/WidgetText.h"

namespace dbs {

QString ToLabelText(std::string_view text) {
    return ToQString(LabelShownText(text, "\n"));
}

} // namespace dbs

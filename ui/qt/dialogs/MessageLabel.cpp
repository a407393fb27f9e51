/*
 * Breaks lines with "\n" while the text is still bytes, then converts it to QString.
 */
#include "ui/qt/dialogs/MessageLabel.h"

#include "ui/LabelText.h"
#include "ui/qt/glue/ToolkitText.h"

namespace dbs {

QString ToLabelText(std::string_view text) {
    return ToQString(LabelShownText(text, "\n"));
}

} // namespace dbs

/*
 * Both directions pass through UTF-16; only the one back to Windows-1250 can report failure.
 */
#include "ui/qt/glue/ToolkitText.h"

#include "platform/Text.h"

namespace dbs {

QString ToQString(std::string_view cp1250) {
    return QString::fromStdU16String(ToUtf16(cp1250));
}

std::optional<std::string> FromQString(const QString& text) {
    return FromUtf16(text.toStdU16String());
}

} // namespace dbs

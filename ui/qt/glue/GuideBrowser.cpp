/*
 * Hands a local file to the desktop's URL handler; the path is read as Windows-1250, the section
 * as UTF-8.
 */
#include "ui/GuideBrowser.h"

#include "ui/qt/glue/ToolkitText.h"

#include <QDesktopServices>
#include <QUrl>

namespace dbs {

bool OpenInBrowser(const std::string& path, const std::string& section) {
    QUrl url = QUrl::fromLocalFile(ToQString(path));
    if (!section.empty())
        url.setFragment(QString::fromStdString(section));
    return QDesktopServices::openUrl(url);
}

} // namespace dbs

/*
 * Saves a picture of a window as a PNG and checks the window for cut-off parts. Photograph wraps
 * this as an answer for modal windows.
 */
#include "Screenshot.h"

#include "tests/support/widgets/WindowChecks.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace dbs::test {

namespace {

// DBS_SCREENSHOT_FOLDER, else <build>/screenshots.
QString ScreenshotFolder() {
    // A variable that is set but empty counts as not set.
    if (const QString folder = qEnvironmentVariable("DBS_SCREENSHOT_FOLDER"); !folder.isEmpty())
        return folder;
    const QString build = qEnvironmentVariable("DBS_TEST_BINARY_DIR", QDir::currentPath());
    return build + QStringLiteral("/screenshots");
}

} // namespace

void SaveScreenshot(QWidget& window, const std::string& name) {
    const QString folder = ScreenshotFolder();
    // A failed ASSERT leaves only this function; the caller goes on.
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    EXPECT_EQ(CutOffParts(window), std::vector<std::string>()) << name;
}

ModalAnswer Photograph(const std::string& name) {
    // The name is copied because the answer runs later. The window is closed even when saving
    // failed, otherwise its modal call would never return.
    return [name](QWidget& window) {
        SaveScreenshot(window, name);
        CloseBox()(window);
    };
}

} // namespace dbs::test

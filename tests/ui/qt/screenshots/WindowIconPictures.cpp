// Writes the program's icon at each of its sizes as PNG files, for scripts/window-icon.sh, which
// packs them into the Windows program's icon file:
//   dbs_window_icon_pictures FOLDER
// writes FOLDER/icon-SIZE.png for each size, smallest first, and prints their paths in that
// order, one a line.

#include "ui/qt/settings/WindowPictures.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dbs_window_icon_pictures FOLDER\n");
        return 2;
    }
    for (const int size : dbs::kWindowIconSizes) {
        const QString path =
            QString::fromLocal8Bit(argv[1]) + QStringLiteral("/icon-%1.png").arg(size);
        if (!dbs::SettingsWindowIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

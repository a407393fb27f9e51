#include "ui/qt/settings/WindowPictures.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace dbs {

QImage SettingsWindowIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on a grid of 32; the outlines stay one pixel wide at least, so that the small
    // sizes keep their edges, and grow with the larger ones.
    const double scale = size / 32.0;
    // Lines of one pixel on the pixels' centres rather than between two pixels.
    if (scale <= 1)
        p.translate(0.5, 0.5);
    p.scale(scale, scale);
    const double line = std::max(1.0, 1.0 / scale);
    const QColor body(40, 90, 170);
    p.setPen(QPen(Qt::black, line));
    p.setBrush(body);
    p.drawRect(QRectF(4, 7, 20, 18));
    p.drawEllipse(QRectF(4, 21, 20, 8));
    // The body again without its outline, over the upper half of the bottom's ellipse.
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4 + line / 2, 10, 20 - line, 15));
    p.setPen(QPen(Qt::black, line));
    p.setBrush(body.lighter(150));
    p.drawEllipse(QRectF(4, 3, 20, 8));
    // A gear: these are settings of the database.
    p.setBrush(QColor(230, 180, 40));
    p.drawEllipse(QRectF(18, 18, 12, 12));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(22, 22, 4, 4));
    return image;
}

QIcon SettingsWindowIcon() {
    QIcon icon;
    for (const int size : kWindowIconSizes)
        icon.addPixmap(QPixmap::fromImage(SettingsWindowIconImage(size)));
    return icon;
}

} // namespace dbs

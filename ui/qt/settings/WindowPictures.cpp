#include "ui/qt/settings/WindowPictures.h"

#include <QPainter>
#include <QPixmap>

namespace dbs {

QIcon SettingsWindowIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(40, 90, 170);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(body);
    p.drawRect(QRectF(4, 7, 20, 18));
    p.drawEllipse(QRectF(4, 21, 20, 8));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4.5, 10, 19, 15));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(body.lighter(150));
    p.drawEllipse(QRectF(4, 3, 20, 8));
    // A gear: these are settings of the database.
    p.setBrush(QColor(230, 180, 40));
    p.drawEllipse(QRectF(18, 18, 12, 12));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(22, 22, 4, 4));
    return QIcon(pixmap);
}

} // namespace dbs

/*
 * Paints the SQL-wait cursor at run time and maps cursor identifiers to Qt's override cursor;
 * identifiers other than the default, SQL-wait and hourglass ones show the plain arrow.
 */
#include "ui/qt/progress/WaitCursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace dbs {

namespace {

QPixmap SQLWaitPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QPointF arrow[] = {{0.5, 0.5}, {0.5, 16}, {4.5, 12}, {7.5, 19},
                             {10, 18},   {7, 11.5}, {12, 11.5}};
    painter.drawPolygon(arrow, 7);
    // The drum: a body between two ellipses.
    const QRectF top(14, 14, 14, 5);
    const QRectF bottom(14, 25, 14, 5);
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRect(QRectF(14, 16.5, 14, 11));
    painter.drawEllipse(bottom);
    // Without a pen and half a pixel narrower on each side (14.5 to 27.5 within 14 to 28), this
    // fill covers the bottom ellipse's upper arc but leaves the body's side lines.
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(14.5, 16.5, 13, 11));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(120, 160, 220));
    painter.drawEllipse(top);
    return pixmap;
}

} // namespace

QCursor SQLWaitCursor() {
    // Built on the first call, because a QPixmap needs the application object; the hot spot 0, 0
    // is at the arrow's tip.
    static const QCursor cursor(SQLWaitPicture(), 0, 0);
    return cursor;
}

void ShowScreenCursor(TCursor cursor) {
    if (cursor == crDefault) {
        // Qt stacks override cursors, so a single restore could uncover an older one.
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    const QCursor shape = cursor == crSQLWait     ? SQLWaitCursor()
                          : cursor == crHourGlass ? QCursor(Qt::WaitCursor)
                                                  : QCursor(Qt::ArrowCursor);
    // One override at a time: the screen has one cursor.
    if (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

} // namespace dbs

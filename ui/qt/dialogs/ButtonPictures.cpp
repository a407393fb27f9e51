#include "ui/qt/dialogs/ButtonPictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>
#include <vector>

namespace dbs {

namespace {

constexpr int kOwnPictureSize = 18;
const QColor kGreen(0, 128, 0);

int StandardPictureSize() {
    return QApplication::style()->pixelMetric(QStyle::PM_ButtonIconSize);
}

void DrawTick(QPainter& painter, QPointF at) {
    painter.setPen(QPen(kGreen, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF points[] = {at + QPointF(0, 5), at + QPointF(4, 9), at + QPointF(11, 0)};
    painter.drawPolyline(points, 3);
}

QColor ToQColor(Colour c) {
    return {c.red, c.green, c.blue};
}

void DrawShape(QPainter& p, const Shape& shape) {
    const Qt::PenCapStyle cap = shape.cap == Shape::Cap::Round ? Qt::RoundCap : Qt::SquareCap;
    const QPointF first(shape.points[0].x, shape.points[0].y);
    switch (shape.kind) {
    case Shape::Kind::Polyline: {
        p.setPen(QPen(ToQColor(shape.colour), shape.width, Qt::SolidLine, cap, Qt::RoundJoin));
        std::vector<QPointF> points;
        for (const GridPoint& point : shape.points)
            points.emplace_back(point.x, point.y);
        p.drawPolyline(points.data(), int(points.size()));
        break;
    }
    case Shape::Kind::Circle:
        p.setPen(QPen(ToQColor(shape.colour), shape.width, Qt::SolidLine, cap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(first, shape.width2, shape.width2);
        break;
    case Shape::Kind::Disc:
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(shape.colour));
        p.drawEllipse(first, shape.width2, shape.width2);
        break;
    case Shape::Kind::Glyph: {
        QFont font;
        font.setPixelSize(int(shape.width2));
        font.setBold(true);
        p.setFont(font);
        p.setPen(ToQColor(shape.colour));
        const QPointF half(kGlyphBox / 2, kGlyphBox / 2);
        p.drawText(QRectF(first - half, first + half), Qt::AlignCenter,
                   QString(QLatin1Char(shape.glyph)));
        break;
    }
    }
}

QIcon Tick() {
    return DrawnPicture(kOwnPictureSize, PictureShapes(ButtonPicture::Tick));
}

QIcon DoubleTick() {
    return DrawnPicture(StandardPictureSize(), [](QPainter& p) {
        DrawTick(p, {1, 2});
        DrawTick(p, {5, 6});
    });
}

QIcon BarredCircle() {
    return DrawnPicture(kOwnPictureSize, BarredCircleShapes());
}

// An arrow that jumps over a bar: go on past the obstacle.
QIcon Skip() {
    return DrawnPicture(StandardPictureSize(), [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 10), QPointF(9, 16));
        QPainterPath arc;
        arc.moveTo(2, 15);
        arc.cubicTo(3, 3, 15, 3, 15, 13);
        p.setPen(QPen(QColor(0, 0, 192), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        p.drawLine(QPointF(15, 14), QPointF(12, 10.5));
        p.drawLine(QPointF(15, 14), QPointF(17.5, 10));
    });
}

QIcon Standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

QIcon DrawnPicture(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 18.0, size / 18.0);
    draw(painter);
    return QIcon(pixmap);
}

QIcon DrawnPicture(int size, std::span<const Shape> shapes) {
    return DrawnPicture(size, [shapes](QPainter& p) {
        for (const Shape& shape : shapes)
            DrawShape(p, shape);
    });
}

QIcon MessageButtonPicture(MessageButtons bit) {
    switch (bit) {
    case kButtonYes:
        return Tick();
    case kButtonNo:
        return BarredCircle();
    case kButtonOk:
        return Standard(QStyle::SP_DialogOkButton);
    case kButtonCancel:
        return Standard(QStyle::SP_DialogCancelButton);
    case kButtonAbort:
        return Standard(QStyle::SP_BrowserStop);
    case kButtonRetry:
        return Standard(QStyle::SP_BrowserReload);
    case kButtonIgnore:
        return Skip();
    case kButtonAll:
        return DoubleTick();
    case kButtonHelp:
        return Standard(QStyle::SP_DialogHelpButton);
    default:
        return {};
    }
}

QSize MessageButtonPictureSize(MessageButtons bit) {
    const int size =
        bit == kButtonYes || bit == kButtonNo ? kOwnPictureSize : StandardPictureSize();
    return {size, size};
}

} // namespace dbs

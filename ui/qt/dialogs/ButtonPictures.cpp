/*
 * Paints a button picture from its list of shapes and wraps it in an icon. DrawnPicture prepares a
 * transparent pixmap and one scaled painter, then hands the shapes to DrawShape in list order, so
 * later ones cover earlier ones. The painter's pen, brush and font carry over from shape to shape,
 * so each kind sets what it depends on.
 */
#include "ui/qt/dialogs/ButtonPictures.h"

#include <QPainter>
#include <QPixmap>
#include <vector>

namespace dbs {

namespace {

QColor ToQColor(Colour c) {
    return {c.red, c.green, c.blue};
}

void DrawShape(QPainter& p, const Shape& shape) {
    const Qt::PenCapStyle cap = shape.cap == Shape::Cap::Round ? Qt::RoundCap : Qt::SquareCap;
    // Read for every kind, so even a polyline needs at least one point.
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
        // Without this, a circle that follows a disc would be filled with the disc's colour.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(first, shape.radius, shape.radius);
        break;
    case Shape::Kind::Disc:
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(shape.colour));
        p.drawEllipse(first, shape.radius, shape.radius);
        break;
    case Shape::Kind::Glyph: {
        QFont font;
        font.setPixelSize(int(shape.glyphPixels));
        font.setBold(true);
        p.setFont(font);
        p.setPen(ToQColor(shape.colour));
        // The first point is the middle of the glyph's box, not its corner or baseline.
        const QPointF half(kGlyphBox / 2, kGlyphBox / 2);
        p.drawText(QRectF(first - half, first + half), Qt::AlignCenter,
                   QString(QLatin1Char(shape.glyph)));
        break;
    }
    }
}

} // namespace

QIcon DrawnPicture(ButtonPicture picture, int size) {
    if (picture == ButtonPicture::None)
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes use a grid of kButtonPictureSize units; scaling the painter enlarges pen widths and
    // glyphs along with the positions.
    painter.scale(size / double(kButtonPictureSize), size / double(kButtonPictureSize));
    for (const Shape& shape : PictureShapes(picture))
        DrawShape(painter, shape);
    return QIcon(pixmap);
}

} // namespace dbs

#include "plugin-import/traverse_type_pictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

// A known point: a small filled triangle standing on (X, Y).
void KnownPoint(QPainter& Painter, int X, int Y)
{
    Painter.setBrush(Qt::black);
    Painter.drawPolygon(QPolygon({QPoint(X, Y - 3), QPoint(X - 3, Y + 2), QPoint(X + 3, Y + 2)}));
}

// A station: a small open circle.
void Station(QPainter& Painter, int X, int Y)
{
    Painter.setBrush(Qt::white);
    Painter.drawEllipse(QPoint(X, Y), 1, 1);
}

// A traverse through Points, each inner point a station.
void Legs(QPainter& Painter, const QPolygon& Points)
{
    Painter.setPen(QPen(QColor(0, 0, 160), 1));
    Painter.drawPolyline(Points);
    Painter.setPen(Qt::black);
    for (int i = 1; i + 1 < Points.size(); ++i)
        Station(Painter, Points[i].x(), Points[i].y());
}

} // namespace

QImage TraverseTypePictures()
{
    constexpr int s = TraverseTypePictureSize;
    QImage strip(5 * s, s, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    const QPolygon zigzag({QPoint(2, 12), QPoint(6, 5), QPoint(10, 11), QPoint(14, 4)});

    // Open: from one known point to another.
    Legs(painter, zigzag);
    KnownPoint(painter, 2, 12);
    KnownPoint(painter, 14, 4);

    // Closed loop: back to the known point it left.
    painter.translate(s, 0);
    Legs(painter, QPolygon({QPoint(3, 12), QPoint(4, 4), QPoint(12, 3), QPoint(13, 11), QPoint(3, 12)}));
    Station(painter, 13, 11);
    KnownPoint(painter, 3, 12);

    // Joined: out and back to a second known point beside the first.
    painter.translate(s, 0);
    Legs(painter, QPolygon({QPoint(2, 13), QPoint(4, 4), QPoint(11, 3), QPoint(14, 8), QPoint(8, 13)}));
    KnownPoint(painter, 2, 13);
    KnownPoint(painter, 8, 13);

    // Without adjoining angles: known ends, no direction at either.
    painter.translate(s, 0);
    Legs(painter, zigzag);
    painter.setPen(Qt::black);
    Station(painter, 2, 12);
    Station(painter, 14, 4);

    // Hanging: from a known point to a loose end.
    painter.translate(s, 0);
    Legs(painter, zigzag);
    KnownPoint(painter, 2, 12);
    painter.setPen(Qt::black);
    Station(painter, 14, 4);
    return strip;
}

// A chart of the document as computed: curves of efficiency in per cent
// against an argument, with what the painter needs to tell them apart.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

namespace theory {

// Every curve of a chart has its own marker, so that a chart printed in black
// and white still tells its curves apart.
enum class Marker { Circle, Square, Triangle, Diamond, Cross };

struct Curve {
    QString label;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
    Marker marker = Marker::Circle;
    std::vector<QPointF> points;  // (argument, efficiency in per cent)
};

struct Chart {
    QString xTitle;
    QString yTitle;
    std::vector<Curve> curves;
};

}  // namespace theory

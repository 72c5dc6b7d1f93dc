// The report's line charts, painted straight onto the page so that the PDF
// keeps them as vectors: value axes with round ticks and a grid, curves with
// a marker at every computed variant, and a legend under the plot that draws
// each curve's own pen and marker beside its name.
#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace ui::report {

enum class Marker { Circle, Square, Triangle, Diamond, Cross };

struct ChartLine {
    QString name;
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
    Marker marker = Marker::Circle;
    QList<QPointF> points;  // variants not computed are left out
};

struct LineChart {
    QString xTitle, yTitle;
    int yDecimals = 2;
    std::vector<ChartLine> lines;
};

// Paints `chart` into `area`; `unit` is the length of one point in the
// painter's coordinates. Fonts are the sans-serif family of the report.
void paintChart(QPainter& p, const QRectF& area, const LineChart& chart, double unit, const QLocale& locale);

// The height the legend takes for `lines` in a chart `width` wide.
double legendHeight(QPainter& p, const LineChart& chart, double width, double unit);

// The pen and marker of curve k among several of one kind (the comparison
// of studies): a colour, a dash and a marker of its own.
ChartLine comparisonLine(int k);

}  // namespace ui::report

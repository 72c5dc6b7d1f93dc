/*
 * Draws a line chart with QPainter: the extent of the points gives the axis ranges and ticks, the
 * texts around the plot and the measured legend take their share of the area, and the plot
 * rectangle gets the rest. Two mappings from values to page coordinates then place the grid, the
 * curves and the markers, and the legend follows below. One routine breaks the legend into rows
 * both for measuring and for drawing; it measures with the font set in the painter, so its callers
 * set that font first.
 */
#include "ReportChart.h"

#include "AxisTicks.h"
#include "ReportPages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui::report {

namespace {

// `r` is half the size of the square; the triangle and the diamond reach a little further so that
// they look as large. The closed shapes are filled with the painter's current brush, the cross has
// nothing to fill.
void drawMarker(QPainter& p, Marker m, const QPointF& c, double r) {
    switch (m) {
    case Marker::Circle:
        p.drawEllipse(c, r, r);
        break;
    case Marker::Square:
        p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        break;
    case Marker::Triangle:
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - 1.2 * r), QPointF(c.x() + 1.1 * r, c.y() + 0.8 * r),
                                 QPointF(c.x() - 1.1 * r, c.y() + 0.8 * r)}));
        break;
    case Marker::Diamond:
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - 1.3 * r), QPointF(c.x() + 1.3 * r, c.y()),
                                 QPointF(c.x(), c.y() + 1.3 * r), QPointF(c.x() - 1.3 * r, c.y())}));
        break;
    case Marker::Cross:
        p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
        break;
    }
}

QPen linePen(const ChartLine& line, double unit) {
    QPen pen(line.colour, 1.4 * unit);
    pen.setStyle(line.style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The legend entries laid out in rows: where each one starts.
struct LegendItem {
    QPointF at;
    const ChartLine* line;
};

// Fills each row from the left and breaks it before an entry that would pass `width`. With unit 1,
// width 200 and names 50 long an entry takes 28 + 4 + 50 = 82: the first starts at 0, the second
// at 96, and the third would end at 274, so it opens a second row. The items point into
// `chart.lines`, which must outlive them unchanged.
std::vector<LegendItem> legendLayout(QPainter& p, const LineChart& chart, double left, double top, double width,
                                     double unit, double* height) {
    const QFontMetricsF fm(p.font(), p.device());
    const double sample = 28 * unit, gap = 14 * unit, rowH = fm.height() * 1.3;
    std::vector<LegendItem> items;
    double x = left, y = top;
    for (const ChartLine& line : chart.lines) {
        const double w = sample + 4 * unit + fm.horizontalAdvance(line.name);
        // The first entry of a row stays there even when it is too wide, otherwise a long name
        // would leave an empty row above it.
        if (x > left && x + w > left + width) {
            x = left;
            y += rowH;
        }
        items.push_back({QPointF(x, y), &line});
        x += w + gap;
    }
    if (height) *height = chart.lines.empty() ? 0 : y - top + rowH;
    return items;
}

}  // namespace

// Uses the same 9-point font as paintChart, since another one would break the rows elsewhere. The
// caller's font comes back with restore().
double legendHeight(QPainter& p, const LineChart& chart, double width, double unit) {
    p.save();
    p.setFont(font(kSans, 9));
    double h = 0;
    legendLayout(p, chart, 0, 0, width, unit, &h);
    p.restore();
    return h;
}

void paintChart(QPainter& p, const QRectF& area, const LineChart& chart, double unit, const QLocale& locale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont tickFont = font(kSans, 9);
    p.setFont(tickFont);
    const QFontMetricsF fm(tickFont, p.device());

    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
    for (const ChartLine& l : chart.lines)
        for (const QPointF& pt : l.points) {
            xmin = std::min(xmin, pt.x()), xmax = std::max(xmax, pt.x());
            ymin = std::min(ymin, pt.y()), ymax = std::max(ymax, pt.y());
        }
    // With no points the minimum is still +infinity and the maximum -infinity, so the test fails
    // and the empty chart gets axes from 0 to 1.
    if (!(xmin <= xmax)) xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    const AxisRange xr = widenedRange(xmin, xmax);
    AxisRange yr = widenedRange(ymin, ymax);
    // Keeps the curves off the frame: a y range of 30 to 40 becomes 29.4 to 40.6.
    const double margin = 0.06 * (yr.max - yr.min);
    yr.min -= margin, yr.max += margin;
    // The smallest step the labels can show: 0.01 for two decimals.
    const double yFinest = std::pow(10.0, -chart.yDecimals);
    const std::vector<double> yTicks = niceTicks(yr.min, yr.max, 6, yFinest);
    const std::vector<double> xTicks = niceTicks(xr.min, xr.max, 8, 1e-4);
    int xDecimals = 0;
    // The decimals follow from the tick step: 10 gives 0, 0.5 gives 1 and 0.05 gives 2. The 1e-9
    // keeps a step of 0.1 at one decimal when its logarithm comes out a hair off.
    if (xTicks.size() > 1) xDecimals = std::clamp(int(std::ceil(-std::log10(xTicks[1] - xTicks[0]) - 1e-9)), 0, 4);

    double legendH = 0;
    const double yLabelW = [&] {
        double w = 0;
        for (double t : yTicks) w = std::max(w, fm.horizontalAdvance(tickText(t, chart.yDecimals, locale)));
        return w;
    }();
    // From the left: the rotated title, the widest tick label, a small gap, then the plot.
    const double leftEdge = area.left() + fm.height() * 1.6 + yLabelW + 6 * unit;
    // Measured before the plot exists, because the legend's height is taken from the plot's; the
    // top of 0 does not matter here.
    legendLayout(p, chart, leftEdge, 0, area.right() - leftEdge, unit, &legendH);
    const QRectF plot(leftEdge, area.top() + 6 * unit, area.right() - leftEdge - 8 * unit,
                      area.height() - 6 * unit - 2.8 * fm.height() - legendH - 8 * unit);
    // Both mappings divide by the length of the range, so it must not be zero. Y runs against the
    // page, whose coordinates grow downwards: yr.min lands on the bottom edge.
    const auto X = [&](double x) { return plot.left() + (x - xr.min) / (xr.max - xr.min) * plot.width(); };
    const auto Y = [&](double y) { return plot.bottom() - (y - yr.min) / (yr.max - yr.min) * plot.height(); };

    // Grid, ticks and their texts.
    p.setPen(QPen(QColor(215, 215, 215), 0.5 * unit));
    for (double t : yTicks) p.drawLine(QPointF(plot.left(), Y(t)), QPointF(plot.right(), Y(t)));
    for (double t : xTicks) p.drawLine(QPointF(X(t), plot.top()), QPointF(X(t), plot.bottom()));
    p.setPen(QPen(Qt::black, 0.8 * unit));
    p.drawRect(plot);
    for (double t : yTicks)
        p.drawText(QRectF(plot.left() - yLabelW - 6 * unit, Y(t) - fm.height(), yLabelW + 2 * unit, 2 * fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(t, chart.yDecimals, locale));
    for (double t : xTicks)
        p.drawText(QRectF(X(t) - 40 * unit, plot.bottom() + 2 * unit, 80 * unit, fm.height()), Qt::AlignHCenter,
                   tickText(t, xDecimals, locale));
    p.drawText(QRectF(plot.left(), plot.bottom() + 2 * unit + fm.height(), plot.width(), fm.height() * 1.4),
               Qt::AlignHCenter | Qt::AlignVCenter, chart.xTitle);
    // After the turn by -90 degrees the text runs upwards and the rectangle's width lies along the
    // plot's height, centred on the origin.
    p.save();
    p.translate(area.left() + fm.height() * 0.9, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -fm.height() * 0.8, plot.height(), fm.height() * 1.6), Qt::AlignCenter,
               chart.yTitle);
    p.restore();

    // The curves, each with its markers.
    p.setClipRect(plot.adjusted(-6 * unit, -6 * unit, 6 * unit, 6 * unit));
    for (const ChartLine& line : chart.lines) {
        QPainterPath path;
        for (int k = 0; k < line.points.size(); ++k) {
            const QPointF at(X(line.points[k].x()), Y(line.points[k].y()));
            k == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        p.setPen(linePen(line, unit));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // A new solid pen, as the dashes of the curve's own pen would break up the small outline.
        // The white filling hides the curve inside the marker.
        p.setPen(QPen(line.colour, 1.0 * unit));
        p.setBrush(Qt::white);
        for (const QPointF& pt : line.points) drawMarker(p, line.marker, QPointF(X(pt.x()), Y(pt.y())), 2.6 * unit);
    }
    // The legend lies below the clip rectangle and would be cut away.
    p.setClipping(false);

    // The legend: each curve's pen and marker, then its name.
    const double legendTop = plot.bottom() + 2 * unit + fm.height() * 2.6;
    for (const LegendItem& item : legendLayout(p, chart, leftEdge, legendTop, plot.width(), unit, nullptr)) {
        // Half of the row height of 1.3 font heights, so the sample line is level with the
        // vertically centred name.
        const double mid = item.at.y() + fm.height() * 0.65;
        const double sample = 28 * unit;
        p.setPen(linePen(*item.line, unit));
        p.drawLine(QPointF(item.at.x(), mid), QPointF(item.at.x() + sample, mid));
        p.setPen(QPen(item.line->colour, 1.0 * unit));
        p.setBrush(Qt::white);
        drawMarker(p, item.line->marker, QPointF(item.at.x() + sample / 2, mid), 2.6 * unit);
        p.setPen(Qt::black);
        p.drawText(QRectF(item.at.x() + sample + 4 * unit, item.at.y(), 1e4, fm.height() * 1.3),
                   Qt::AlignLeft | Qt::AlignVCenter, item.line->name);
    }
    p.restore();
}

// `k` counts from 0 and must not be negative, as it indexes the arrays. Their lengths 8, 4 and 5
// make the combination repeat only after 40 curves: k = 8 is red and solid again like k = 0, but
// has a diamond instead of a circle.
ChartLine comparisonLine(int k) {
    static const QColor colours[] = {QColor(200, 0, 0),  QColor(0, 70, 200),  QColor(0, 128, 0),
                                     QColor(160, 0, 160), QColor(150, 90, 0), QColor(0, 0, 0),
                                     QColor(0, 130, 140), QColor(110, 110, 110)};
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    static const Marker markers[] = {Marker::Circle, Marker::Square, Marker::Triangle, Marker::Diamond, Marker::Cross};
    ChartLine line;
    line.colour = colours[k % 8];
    line.style = styles[k % 4];
    line.marker = markers[k % 5];
    return line;
}

}  // namespace ui::report

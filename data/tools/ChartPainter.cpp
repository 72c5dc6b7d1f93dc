#include "ChartPainter.h"

#include "plot/AxisTicks.h"
#include "TheoryLayout.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include <algorithm>

namespace theory {

namespace {

// As the window's chart: about eight ticks a side, the efficiency with at
// most 4 decimals, the argument with at most 3.
constexpr int kWantedTicks = 8;
constexpr int kEfficiencyDecimals = 4;
constexpr int kArgumentDecimals = 3;

QString tick(double value, const Axis& a) {
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return ui::tickText(value, a.decimals, russian);
}

void drawMarker(QPainter& p, const QPointF& at, Marker marker, const QColor& color) {
    const double r = mm(0.9);
    p.save();
    p.setPen(QPen(color, mm(0.3)));
    p.setBrush(Qt::white);
    switch (marker) {
        case Marker::Circle: p.drawEllipse(at, r, r); break;
        case Marker::Square: p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r)); break;
        case Marker::Triangle:
            p.drawPolygon(QPolygonF{{at.x(), at.y() - 1.2 * r},
                                    {at.x() - 1.1 * r, at.y() + 0.8 * r},
                                    {at.x() + 1.1 * r, at.y() + 0.8 * r}});
            break;
        case Marker::Diamond:
            p.drawPolygon(QPolygonF{{at.x(), at.y() - 1.3 * r}, {at.x() + 1.1 * r, at.y()},
                                    {at.x(), at.y() + 1.3 * r}, {at.x() - 1.1 * r, at.y()}});
            break;
        case Marker::Cross:
            p.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
            p.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
            break;
    }
    p.restore();
}

QPen curvePen(const Curve& c) {
    QPen pen(c.color, mm(0.45), c.style);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

}  // namespace

QFont legendFont() { return figureFont(kFigureFamily, 8.5); }
double lineHeight() { return QFontMetricsF(legendFont()).height(); }

Axis makeAxis(double lo, double hi, double margin, int decimals) {
    Axis a{ui::widenedRange(lo - margin, hi + margin), {}, decimals};
    double finest = 1.0;
    for (int i = 0; i < decimals; ++i) finest /= 10.0;
    a.ticks = ui::niceTicks(a.range.min, a.range.max, kWantedTicks, finest);
    return a;
}

QPointF toPlot(const QRectF& plot, const Axis& x, const Axis& y, const QPointF& value) {
    return {plot.left() + (value.x() - x.range.min) / (x.range.max - x.range.min) * plot.width(),
            plot.bottom() - (value.y() - y.range.min) / (y.range.max - y.range.min) * plot.height()};
}

void drawAxes(QPainter& p, const QRectF& area, const QRectF& plot, const Axis& ax, const Axis& ay,
              const QString& xTitle, const QString& yTitle) {
    const QFont font = legendFont();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double line = fm.height();
    // A light ground and grey grid, so that the curves stay the darkest
    // lines when printed in black and white.
    p.fillRect(plot, QColor(244, 244, 250));
    const QPen grid(QColor(175, 175, 190), mm(0.12), Qt::DotLine);
    for (double y : ay.ticks) {
        const double at = toPlot(plot, ax, ay, {ax.range.min, y}).y();
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        p.setPen(Qt::black);
        const QString t = tick(y, ay);
        p.drawText(QPointF(plot.left() - fm.horizontalAdvance(t) - line * 0.3, at + fm.ascent() * 0.35), t);
    }
    for (double x : ax.ticks) {
        const double at = toPlot(plot, ax, ay, {x, ay.range.min}).x();
        p.setPen(grid);
        p.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        p.setPen(Qt::black);
        const QString t = tick(x, ax);
        p.drawText(QPointF(at - fm.horizontalAdvance(t) / 2, plot.bottom() + line * 1.05), t);
    }
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    const QFont titleFont = figureFont(kFigureFamily, 9);
    p.setFont(titleFont);
    const QFontMetricsF tfm(titleFont);
    p.drawText(QPointF(plot.center().x() - tfm.horizontalAdvance(xTitle) / 2, plot.bottom() + line * 2.25),
               xTitle);
    p.save();
    p.translate(area.left() + tfm.ascent(), plot.center().y() + tfm.horizontalAdvance(yTitle) / 2);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), yTitle);
    p.restore();
}

double legendHeight(std::size_t curves) { return lineHeight() * (double(curves) + 0.4); }

void drawChart(QPainter& p, const QRectF& area, const Chart& chart) {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const Curve& c : chart.curves)
        for (const QPointF& pt : c.points) {
            xmin = std::min(xmin, pt.x());
            xmax = std::max(xmax, pt.x());
            ymin = std::min(ymin, pt.y());
            ymax = std::max(ymax, pt.y());
        }
    if (!(xmax > xmin)) fail("chart without range");
    const Axis ax = makeAxis(xmin, xmax, 0.0, kArgumentDecimals);
    const Axis ay = makeAxis(ymin, ymax, (ymax - ymin) / 10.0, kEfficiencyDecimals);

    const QFont font = legendFont();
    const QFontMetricsF fm(font);
    const double line = fm.height();
    const QRectF plot(area.left() + line * 4.2, area.top() + line * 0.6,
                      area.width() - line * 5.0,
                      area.height() - line * 3.4 - legendHeight(chart.curves.size()));
    auto X = [&](double x) { return toPlot(plot, ax, ay, {x, ay.range.min}).x(); };
    auto Y = [&](double y) { return toPlot(plot, ax, ay, {ax.range.min, y}).y(); };
    drawAxes(p, area, plot, ax, ay, chart.xTitle, chart.yTitle);

    p.save();
    p.setClipRect(plot.adjusted(-mm(1.5), -mm(1.5), mm(1.5), mm(1.5)));
    for (const Curve& c : chart.curves) {
        QPainterPath path;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const QPointF q(X(c.points[i].x()), Y(c.points[i].y()));
            if (i == 0) path.moveTo(q);
            else path.lineTo(q);
        }
        p.setPen(curvePen(c));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        for (const QPointF& pt : c.points) drawMarker(p, QPointF(X(pt.x()), Y(pt.y())), c.marker, c.color);
    }
    p.restore();

    p.setFont(font);
    double y = plot.bottom() + line * 3.2;
    for (const Curve& c : chart.curves) {
        const double mid = y - fm.ascent() * 0.35;
        p.setPen(curvePen(c));
        p.drawLine(QPointF(plot.left(), mid), QPointF(plot.left() + mm(12), mid));
        drawMarker(p, QPointF(plot.left() + mm(6), mid), c.marker, c.color);
        p.setPen(Qt::black);
        p.drawText(QPointF(plot.left() + mm(14), y), c.label);
        y += line;
    }
}

}  // namespace theory

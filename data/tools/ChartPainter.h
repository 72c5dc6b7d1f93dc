// Draws a chart of the document: plot, ticks, titles and the legend below.
#pragma once

#include "Chart.h"

#include "plot/AxisTicks.h"

#include <QPainter>
#include <QRectF>

#include <vector>

namespace theory {

// A value axis laid out as the window's chart lays out its own: the values'
// range with `margin` added on either side, ticks 1, 2 or 5 times a power of
// ten apart, written with at most `decimals` decimals and the decimal comma.
struct Axis {
    ui::AxisRange range;
    std::vector<double> ticks;
    int decimals;
};
Axis makeAxis(double lo, double hi, double margin, int decimals);

// Where the value (x, y) lies in `plot`.
QPointF toPlot(const QRectF& plot, const Axis& x, const Axis& y, const QPointF& value);

// Ground, grid, tick texts, frame and axis titles of a plot; `area` is the
// whole figure, the y title going along its left edge.
void drawAxes(QPainter& p, const QRectF& area, const QRectF& plot, const Axis& x, const Axis& y,
              const QString& xTitle, const QString& yTitle);

// The font of tick texts and legends, and its line height.
QFont legendFont();
double lineHeight();

// The height the legend of `curves` curves takes below the plot.
double legendHeight(std::size_t curves);

// `area` holds the plot with its tick texts, axis titles and legend.
void drawChart(QPainter& p, const QRectF& area, const Chart& chart);

}  // namespace theory

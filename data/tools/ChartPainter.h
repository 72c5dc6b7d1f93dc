// Draws a chart of the document: plot, ticks, titles and the legend below.
#pragma once

#include "Chart.h"

#include <QPainter>
#include <QRectF>

namespace theory {

// The height the legend of `curves` curves takes below the plot.
double legendHeight(std::size_t curves);

// `area` holds the plot with its tick texts, axis titles and legend.
void drawChart(QPainter& p, const QRectF& area, const Chart& chart);

}  // namespace theory

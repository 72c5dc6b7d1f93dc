/*
 * Turns an energy balance into paired bars and paints them. barsOf reads the destinations' shares
 * of both passes through a table of functions, setBars keeps the result and asks for a repaint,
 * and paintEvent passes it to the static paint. That function uses nothing of the widget, so the
 * font must already be set on its painter.
 */
#include "BalanceChart.h"

#include "CycleBars.h"
#include "study/WindowTexts.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The destinations of the heat added, each with its share of one pass.
struct Destination {
    const char* name;
    double (*value)(const study::PassBalance&);
};
const Destination kDestinations[] = {
    {study::window::kBalanceDestinations[0], [](const study::PassBalance& b) { return b.netWork; }},
    {study::window::kBalanceDestinations[1], [](const study::PassBalance& b) { return b.rejected; }},
    {study::window::kBalanceDestinations[2], [](const study::PassBalance& b) { return b.remainder; }},
};

}  // namespace

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    setMinimumHeight(220);
}

BalanceChart::Bars BalanceChart::barsOf(const study::EnergyBalance& balance) {
    Bars bars;
    if (!balance.thermal && !balance.internal) return bars;
    for (const Destination& d : kDestinations) {
        bars.names << QString::fromUtf8(d.name);
        // A stopped pass gets an empty entry instead of none, so both vectors stay as long as the
        // names and one index means one destination in all three.
        bars.ideal.push_back(balance.thermal ? std::optional(d.value(*balance.thermal)) : std::nullopt);
        bars.real.push_back(balance.internal ? std::optional(d.value(*balance.internal)) : std::nullopt);
    }
    return bars;
}

void BalanceChart::paint(QPainter& p, const QRectF& area, const Bars& bars, const QLocale& locale) {
    p.save();
    ui::paintBarsHeading(p, area, QString::fromUtf8(study::window::kBalanceChartTitle));
    const int n = static_cast<int>(bars.names.size());
    if (n == 0) {
        p.drawText(area, Qt::AlignCenter, QString::fromUtf8(study::window::kBalanceNotComputed));
        p.restore();
        return;
    }
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    // Starting both ends at zero keeps the zero line within the plot even when the values share
    // one sign.
    double lo = 0, hi = 0;
    for (const auto* values : {&bars.ideal, &bars.real})
        for (const auto& v : *values)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    // With no values, or only zeros, the range would be empty and the scale below would divide by
    // zero.
    if (hi <= lo) hi = lo + 1;
    // A negative bar takes its value to the left of the plot.
    const double valueRoom = fm.horizontalAdvance(ui::barValueText(-hi, locale)) + 0.5 * line;
    const ui::BarLines lines(p, area, bars.names, lo < 0 ? valueRoom : 0, valueRoom, 3.2);
    const QRectF& plot = lines.plot();
    // With lo = -100, hi = 900 and a plot 500 wide, the scale is 0.5 and zero lies 50 right of the
    // plot's left edge.
    const double scale = plot.width() / (hi - lo);
    const double zero = plot.left() - lo * scale;

    for (int i = 0; i < n; ++i) {
        lines.paintName(p, i, bars.names[i]);
        const auto values = ui::lineValues(bars.ideal, bars.real, i);
        for (int k = 0; k < 2; ++k) {
            if (!values[k]) continue;
            const double v = *values[k];
            const double y = lines.barTop(i, k);
            // A negative bar ends at zero, so its left edge is zero + v * scale, while the width
            // takes the absolute value.
            const QRectF r(std::min(zero, zero + v * scale), y, std::abs(v) * scale, lines.bar());
            ui::paintCycleBar(p, r, k == 0);
            const QString text = ui::barValueText(v, locale);
            const double w = fm.horizontalAdvance(text);
            const double tx = v >= 0 ? r.right() + 0.25 * line : r.left() - 0.25 * line - w;
            p.drawText(QRectF(tx, y, w + 1, lines.bar()), Qt::AlignVCenter, text);
        }
    }
    // Drawn after the bars so that their fill does not cover it.
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(QPointF(zero, plot.top()), QPointF(zero, plot.bottom()));
    p.restore();
}

void BalanceChart::setBars(Bars bars) {
    bars_ = std::move(bars);
    update();
}

void BalanceChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    paint(p, QRectF(rect()), bars_, QLocale::system());
}

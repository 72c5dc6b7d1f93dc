/*
 * Draws a sweep's curves on one plot with two vertical scales and a shared argument axis. The
 * order inside paint matters: the ranges are gathered first, the plot rectangle and the mappings
 * px and py are fixed next, and ticks and curves are then placed through those mappings. The
 * widget stores the sweep and the axis title and passes them to the static paint, which reads
 * neither member itself.
 */
#include "ExergySweepChart.h"

#include "plot/AxisTicks.h"
#include "study/WindowTexts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

const QColor ExergySweepChart::kEfficiencyColour(0, 0, 0);
const QColor ExergySweepChart::kLossColours[3] = {QColor(200, 40, 40), QColor(40, 110, 200),
                                                  QColor(20, 150, 60)};

namespace {

// Check empty before using lo and hi. The first value sets both ends, so adding 35 and then 38
// gives 35..38 and not 0..38.
struct Range {
    double lo = 0, hi = 0;
    bool empty = true;
    void add(double v) {
        lo = empty ? v : std::min(lo, v);
        hi = empty ? v : std::max(hi, v);
        empty = false;
    }
};

// A curve through the points it has; a gap where a variant has none.
void drawCurve(QPainter& p, const std::vector<double>& x, const std::vector<std::optional<double>>& y,
               const std::function<QPointF(double, double)>& at, const QPen& pen) {
    p.setPen(pen);
    QPainterPath path;
    // Tells whether the previous variant had a point. After a gap the next point starts with
    // moveTo, so the values 1, none, 3, 4 give a lone circle and then a line from the third to the
    // fourth.
    bool open = false;
    for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
        if (!y[k]) {
            open = false;
            continue;
        }
        const QPointF point = at(x[k], *y[k]);
        if (open) path.lineTo(point);
        else path.moveTo(point);
        open = true;
        p.drawEllipse(point, 2.5, 2.5);
    }
    p.drawPath(path);
}

}  // namespace

ExergySweepChart::ExergySweepChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExergySweepChart"));
    setMinimumSize(600, 360);
}

void ExergySweepChart::paint(QPainter& p, const QRectF& area, const study::ExergySweep& sweep,
                             const QString& argumentTitle, const QLocale& locale) {
    p.save();
    p.fillRect(area, Qt::white);
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignHCenter,
               QStringLiteral("Эксергетический КПД и наибольшие потери эксергии, действительный цикл, t0 = ") +
                   ui::tickText(sweep.ambient, 2, locale) + QStringLiteral(" °C"));

    // The legend: ηex, then the losses, largest first.
    QStringList names{QStringLiteral("ηex, %")};
    for (const auto& loss : sweep.largest) names << QString::fromStdString(loss.name) + QStringLiteral(", кДж/кг");
    double x = area.left() + line;
    const double legendY = area.top() + 1.4 * line;
    for (int k = 0; k < names.size(); ++k) {
        // Entry 0 is the efficiency, so loss entry k takes colour k - 1. The curves at the end
        // index the same colours from 0, and the two must stay in step.
        const QColor colour = k == 0 ? kEfficiencyColour : kLossColours[(k - 1) % 3];
        p.setPen(QPen(colour, k == 0 ? 2.5 : 2, k == 0 ? Qt::SolidLine : Qt::DashLine));
        p.drawLine(QPointF(x, legendY + line / 2), QPointF(x + 2 * line, legendY + line / 2));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 2.3 * line, legendY + fm.ascent()), names[k]);
        x += 2.3 * line + fm.horizontalAdvance(names[k]) + 1.5 * line;
    }

    Range xs, eff, loss;
    for (double v : sweep.X) xs.add(v);
    // The efficiency comes as a fraction and is scaled here and again for the curve: 0.35 becomes
    // 35.
    for (const auto& v : sweep.efficiency)
        if (v) eff.add(100 * *v);
    for (const auto& l : sweep.largest)
        for (const auto& v : l.values)
            if (v) loss.add(*v);
    // Losses alone do not make a chart: without an argument or a single efficiency it ends here,
    // below the heading and legend already drawn.
    if (xs.empty || eff.empty) {
        p.drawText(area, Qt::AlignCenter, QString::fromUtf8(study::window::kExergyNotComputed));
        p.restore();
        return;
    }
    loss.add(0);  // losses from zero, so that their sizes compare by eye
    // px and py divide by max - min, so they need ranges of nonzero width, even for a sweep of one
    // variant, where lo equals hi.
    const ui::AxisRange xr = ui::widenedRange(xs.lo, xs.hi);
    const ui::AxisRange er = ui::widenedRange(eff.lo, eff.hi);
    // Headroom of 5 per cent above the largest loss: 200 is passed on as 210.
    const ui::AxisRange lr = ui::widenedRange(loss.lo, loss.hi * 1.05);
    const double tickRoom = fm.horizontalAdvance(QStringLiteral("0000,00")) + 0.5 * line;
    // Both sides give up the same tick room plus one line. Of the six lines taken off the height,
    // 3.2 lie above for heading and legend and 2.8 below, where the axis title ends 2.4 lines
    // under the plot.
    const QRectF plot(area.left() + tickRoom + line, area.top() + 3.2 * line,
                      area.width() - 2 * tickRoom - 2 * line, area.height() - 6 * line);
    const auto px = [&](double v) { return plot.left() + (v - xr.min) / (xr.max - xr.min) * plot.width(); };
    // Painter coordinates grow downwards, hence the subtraction: on a range of 30..40 the value 35
    // lands at half height.
    const auto py = [&](const ui::AxisRange& r, double v) {
        return plot.bottom() - (v - r.min) / (r.max - r.min) * plot.height();
    };

    p.setPen(QPen(Qt::black, 0));
    p.drawRect(plot);
    for (double t : ui::niceTicks(xr.min, xr.max, 6, 0.001)) {
        const QString text = ui::tickText(t, 3, locale);
        p.drawLine(QPointF(px(t), plot.bottom()), QPointF(px(t), plot.bottom() + 0.3 * line));
        p.drawText(QRectF(px(t) - 3 * line, plot.bottom() + 0.3 * line, 6 * line, line), Qt::AlignHCenter, text);
    }
    for (double t : ui::niceTicks(er.min, er.max, 6, 0.01)) {
        p.drawLine(QPointF(plot.left() - 0.3 * line, py(er, t)), QPointF(plot.left(), py(er, t)));
        p.drawText(QRectF(area.left(), py(er, t) - line / 2, tickRoom + 0.6 * line, line),
                   Qt::AlignRight | Qt::AlignVCenter, ui::tickText(t, 2, locale));
    }
    for (double t : ui::niceTicks(lr.min, lr.max, 6, 0.01)) {
        p.drawLine(QPointF(plot.right(), py(lr, t)), QPointF(plot.right() + 0.3 * line, py(lr, t)));
        p.drawText(QRectF(plot.right() + 0.4 * line, py(lr, t) - line / 2, tickRoom, line),
                   Qt::AlignLeft | Qt::AlignVCenter, ui::tickText(t, 2, locale));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 1.4 * line, plot.width(), line), Qt::AlignHCenter,
               argumentTitle.trimmed());

    p.setRenderHint(QPainter::Antialiasing);
    // drawPath and drawEllipse fill with the current brush, so one left set by the caller would
    // fill the shapes under the curves.
    p.setBrush(Qt::NoBrush);
    std::vector<std::optional<double>> percent;
    // Each missing value keeps its empty place, so that the indexes still match sweep.X.
    for (const auto& v : sweep.efficiency) percent.push_back(v ? std::optional<double>(100 * *v) : std::nullopt);
    drawCurve(p, sweep.X, percent, [&](double a, double v) { return QPointF(px(a), py(er, v)); },
              QPen(kEfficiencyColour, 2.5));
    for (std::size_t k = 0; k < sweep.largest.size(); ++k)
        drawCurve(p, sweep.X, sweep.largest[k].values,
                  [&](double a, double v) { return QPointF(px(a), py(lr, v)); },
                  QPen(kLossColours[k % 3], 2, Qt::DashLine));
    p.restore();
}

void ExergySweepChart::setSweep(study::ExergySweep sweep, QString argumentTitle) {
    sweep_ = std::move(sweep);
    argumentTitle_ = std::move(argumentTitle);
    update();
}

void ExergySweepChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    paint(p, QRectF(rect()), sweep_, argumentTitle_, QLocale::system());
}

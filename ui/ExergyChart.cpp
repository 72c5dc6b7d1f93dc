/*
 * Turns an exergy analysis into bars and paints them. barsOf flattens the two passes into parallel
 * lists, in which names, ideal and real share an index, and paint draws from those lists without
 * going back to the analysis. The widget keeps the last Bars given to setBars and hands them to
 * paint with its own font and rectangle. Since paint is static and takes its data as arguments, it
 * can draw on another painter without a widget.
 */
#include "ExergyChart.h"

#include "CycleBars.h"
#include "study/ExergyTable.h"
#include "study/WindowTexts.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Below half the shown hundredth a process destroys nothing worth a bar.
constexpr double kNothing = 0.005;  // kJ/kg

// The result points into e.lines, so it is good only while that pass lives unchanged. Of equal
// names the first line wins.
const study::ExergyLine* lineNamed(const study::PassExergy& e, const std::string& name) {
    for (const study::ExergyLine& l : e.lines)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace

ExergyChart::ExergyChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExergyChart"));
    setMinimumHeight(220);
}

ExergyChart::Bars ExergyChart::barsOf(const study::ExergyAnalysis& exergy) {
    Bars bars;
    // Both passes of a scheme have the same processes; either names them.
    const study::PassExergy* named = exergy.thermal    ? &*exergy.thermal
                                     : exergy.internal ? &*exergy.internal
                                                       : nullptr;
    if (!named) return bars;
    // Empty both when the pass is missing and when it has no line of that name, so a stopped pass
    // still gets an entry and the lists stay equally long.
    const auto valueIn = [](const std::optional<study::PassExergy>& pass, const std::string& name) {
        std::optional<double> v;
        if (pass)
            if (const study::ExergyLine* l = lineNamed(*pass, name)) v = l->value;
        return v;
    };
    const auto add = [&](const study::ExergyLine& l) {
        bars.names << QString::fromStdString(l.name);
        bars.ideal.push_back(valueIn(exergy.thermal, l.name));
        bars.real.push_back(valueIn(exergy.internal, l.name));
    };
    for (const study::ExergyLine& l : named->lines) {
        if (!study::isDestruction(l.kind)) continue;
        // The larger size of the two cycles decides, a missing value counting as 0: ideal 0 and
        // real 0.3 keep the process, 0.001 and 0.004 drop it. By the absolute value, -0.02 is kept
        // as well.
        const double most = std::max(std::abs(valueIn(exergy.thermal, l.name).value_or(0)),
                                     std::abs(valueIn(exergy.internal, l.name).value_or(0)));
        if (most >= kNothing) add(l);
    }
    if (exergy.thermal) {
        bars.idealCondenser = exergy.thermal->condenser;
        bars.idealSupplied = exergy.thermal->supplied;
    }
    if (exergy.internal) {
        bars.realCondenser = exergy.internal->condenser;
        bars.realSupplied = exergy.internal->supplied;
    }
    return bars;
}

void ExergyChart::paint(QPainter& p, const QRectF& area, const Bars& bars, const QLocale& locale) {
    p.save();
    ui::paintBarsHeading(p, area, QString::fromUtf8(study::window::kExergyChartTitle));
    const int n = static_cast<int>(bars.names.size());
    // A default Bars, as before the first setBars, also ends here, with the heading and the text.
    if (n == 0) {
        p.drawText(area, Qt::AlignCenter, QString::fromUtf8(study::window::kExergyNotComputed));
        p.restore();
        return;
    }
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    // Both cycles share one scale, set by the largest value of either: with hi = 40 and a plot 400
    // wide, 25 kJ/kg becomes a bar of 250.
    double hi = 0;
    for (const auto* values : {&bars.ideal, &bars.real})
        for (const auto& v : *values)
            if (v) hi = std::max(hi, *v);
    // Without a positive value the scale would divide by zero; 1 gives bars of zero length
    // instead.
    if (hi <= 0) hi = 1;
    const double valueRoom = fm.horizontalAdvance(ui::barValueText(hi, locale)) + 0.5 * line;
    // The last line of the area tells the condenser's share.
    const ui::BarLines lines(p, area, bars.names, 0, valueRoom, 4.4);
    const QRectF& plot = lines.plot();
    const double scale = plot.width() / hi;
    // Where two bars leave no room for two values, the real cycle's speaks.
    const bool bothValues = 2 * lines.bar() >= 1.6 * line;

    for (int i = 0; i < n; ++i) {
        lines.paintName(p, i, bars.names[i]);
        const auto values = ui::lineValues(bars.ideal, bars.real, i);
        // Follows the longer of the row's two bars, so that a single value written after it clears
        // both.
        double right = plot.left();
        for (int k = 0; k < 2; ++k) {
            if (!values[k]) continue;
            // A negative value gets a bar of zero length, while its text is made from the
            // unclamped value.
            const double v = std::max(0.0, *values[k]);
            const double y = lines.barTop(i, k);
            const QRectF r(plot.left(), y, v * scale, lines.bar());
            ui::paintCycleBar(p, r, k == 0);
            right = std::max(right, r.right());
            if (bothValues) {
                const QString text = ui::barValueText(*values[k], locale);
                p.drawText(QRectF(r.right() + 0.25 * line, y, fm.horizontalAdvance(text) + 1, lines.bar()),
                           Qt::AlignVCenter, text);
            }
        }
        if (!bothValues && values[1]) {
            const QString text = ui::barValueText(*values[1], locale);
            p.drawText(QRectF(right + 0.25 * line, lines.top(i), fm.horizontalAdvance(text) + 1, lines.band()),
                       Qt::AlignVCenter, text);
        }
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));

    // Ideal / real, as the legend orders them.
    const auto pair = [&](std::optional<double> ideal, std::optional<double> real) {
        const auto text = [&](std::optional<double> v) { return v ? ui::barValueText(*v, locale) : QStringLiteral("—"); };
        return text(ideal) + QStringLiteral(" / ") + text(real);
    };
    // Per cent of the supplied exergy: 50 carried of 1250 supplied gives 4. If either is missing
    // the share is empty, and pair writes a dash for it.
    const auto percent = [](std::optional<double> carried, std::optional<double> supplied) {
        return carried && supplied ? std::optional<double>(100 * *carried / *supplied) : std::nullopt;
    };
    const QString condenser =
        QString::fromUtf8(study::window::kCondenserShare)
            .arg(pair(bars.idealCondenser, bars.realCondenser),
                 pair(percent(bars.idealCondenser, bars.idealSupplied), percent(bars.realCondenser, bars.realSupplied)));
    p.drawText(QRectF(area.left(), area.bottom() - 1.3 * line, area.width(), line), Qt::AlignHCenter,
               fm.elidedText(condenser, Qt::ElideRight, area.width()));
    p.restore();
}

void ExergyChart::setBars(Bars bars) {
    bars_ = std::move(bars);
    update();
}

void ExergyChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    paint(p, QRectF(rect()), bars_, QLocale::system());
}

#include "CycleFigure.h"

#include "ChartPainter.h"
#include "plot/CycleDiagramCurves.h"
#include "TheoryLayout.h"
#include "TheoryRuns.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

namespace theory {

namespace {

struct Label {
    QString symbol;
    diagram::CurvePoint at;
};

struct Cycle {
    diagram::Curve dome;
    std::vector<diagram::CycleLine> real, ideal;
    std::vector<Label> labels;
};

// The symbols of the formulas for the calculators' state points; points
// without one (drains, heating steam) are drawn but not labelled. The ideal
// cycle labels only its isentropic exhaust.
QString symbolOf(tabl1::Point point, bool ideal) {
    const QString s = QString::fromUtf8(tabl1::pointSymbol(point));
    if (!ideal) return s;
    return s == "2" ? QStringLiteral("2s") : QString();
}

void addLabels(std::vector<Label>& labels, const std::vector<tabl1::StatePoint>& pass, bool ideal) {
    for (const tabl1::StatePoint& p : pass) {
        const QString symbol = symbolOf(p.point, ideal);
        if (symbol.isEmpty() || !p.s || !p.t) continue;
        const bool taken = std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
            return l.symbol == symbol || (std::fabs(l.at.s - *p.s) < 1e-9 && std::fabs(l.at.h - p.h) < 1e-9);
        });
        if (!taken) labels.push_back({symbol, {*p.s, *p.t, p.h}});
    }
}

// The variants drawn: the window's start-up data for the Rankine cycle, the
// data of Fig. 8 for gas reheat and of Fig. 19 for separation and live-steam
// reheat.
Run runOf(const QString& id) {
    if (id == "1") return {};
    if (id == "2")
        return {2, 4, 2.0, {{"P0", "13"}, {"T0", "540"}, {"Tpp", "540"}, {"PrasdMin", "2,5"},
                            {"PrasdMax", "3"}, {"Nvar", "2"}}};
    if (id == "6") return {6, 4, 1.0, {{"PrasdMin", "1"}, {"PrasdMax", "2"}, {"Nvar", "2"}}};
    fail("no cycle " + id);
}

std::map<QString, Cycle>& cycles() {
    static std::map<QString, Cycle> computed;
    return computed;
}

const Cycle& cycleOf(const QString& id) {
    prepareCycle(id);
    return cycles().at(id);
}

void drawLines(QPainter& p, const QRectF& plot, const Axis& ax, const Axis& ay,
               const std::vector<diagram::CycleLine>& lines, bool hs, const QPen& main, const QPen& side) {
    for (const diagram::CycleLine& line : lines) {
        QPainterPath path;
        bool first = true;
        for (const diagram::CurvePoint& c : line.points) {
            const QPointF q = toPlot(plot, ax, ay, {c.s, hs ? c.h : c.t});
            if (first) path.moveTo(q);
            else path.lineTo(q);
            first = false;
        }
        p.setPen(line.sideStream ? side : main);
        p.drawPath(path);
    }
}

void drawOne(QPainter& p, const QRectF& area, const Cycle& c, bool hs) {
    double smin = 1e300, smax = -1e300, ymin = 1e300, ymax = -1e300;
    auto take = [&](const diagram::CurvePoint& q) {
        smin = std::min(smin, q.s);
        smax = std::max(smax, q.s);
        ymin = std::min(ymin, hs ? q.h : q.t);
        ymax = std::max(ymax, hs ? q.h : q.t);
    };
    for (const auto* lines : {&c.real, &c.ideal})
        for (const diagram::CycleLine& l : *lines)
            for (const diagram::CurvePoint& q : l.points) take(q);
    // The dome only as far as the cycle reaches, plus a margin.
    const double sLo = smin - 0.4, sHi = smax + 0.4;
    for (const diagram::CurvePoint& q : c.dome)
        if (q.s >= sLo && q.s <= sHi) take(q);
    const Axis ax = makeAxis(smin, smax, (smax - smin) / 20.0, 2);
    const Axis ay = makeAxis(ymin, ymax, (ymax - ymin) / 20.0, 0);

    const double line = lineHeight();
    const QRectF plot(area.left() + line * 4.2, area.top() + line * 0.6, area.width() - line * 5.0,
                      area.height() - line * 3.4);
    drawAxes(p, area, plot, ax, ay, QStringLiteral("s, кДж/(кг·К)"),
             hs ? QStringLiteral("h, кДж/кг") : QStringLiteral("t, °C"));

    p.save();
    p.setClipRect(plot);
    p.setBrush(Qt::NoBrush);
    drawLines(p, plot, ax, ay, {{false, c.dome}}, hs, QPen(QColor(90, 90, 90), mm(0.25)),
              QPen(QColor(90, 90, 90), mm(0.25)));
    const QColor colour(200, 0, 0);
    drawLines(p, plot, ax, ay, c.ideal, hs, QPen(colour, mm(0.3), Qt::DashLine),
              QPen(colour, mm(0.15), Qt::DashLine));
    drawLines(p, plot, ax, ay, c.real, hs, QPen(colour, mm(0.45)), QPen(colour, mm(0.2)));
    p.restore();

    const QFont font = figureFont(kFigureFamily, 8.5, true);
    p.setFont(font);
    const QFontMetricsF fm(font);
    for (const Label& l : c.labels) {
        const QPointF q = toPlot(plot, ax, ay, {l.at.s, hs ? l.at.h : l.at.t});
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawEllipse(q, mm(0.6), mm(0.6));
        // Left of the point on the dome's water side, right of it elsewhere;
        // the condensate below the feed water, which lies just above it.
        const bool left = l.at.s < 2.5 && l.symbol != QStringLiteral("к");
        const double w = fm.horizontalAdvance(l.symbol);
        const double dy = l.symbol == QStringLiteral("к") ? fm.ascent() * 0.9 : -mm(0.8);
        const QPointF at(left ? q.x() - w - mm(1.2) : q.x() + mm(1.2), q.y() + dy);
        p.drawText(at, l.symbol);
    }
}

}  // namespace

void prepareCycle(const QString& id) {
    if (cycles().count(id)) return;
    const Run run = runOf(id);
    const RunOutcome outcome = runOnce(run, "cycle " + id);
    tabl1::StatePointLog log;
    study::observeVariant(outcome.request, outcome.result, 1, log);
    Cycle c;
    c.dome = diagram::saturationDome();
    c.real = diagram::cycleLines(run.scheme, log.internal);
    c.ideal = diagram::cycleLines(run.scheme, log.thermal);
    addLabels(c.labels, log.internal, false);
    addLabels(c.labels, log.thermal, true);
    if (c.real.empty() || c.ideal.empty() || c.labels.size() < 5) fail("cycle " + id + " has no lines");
    cycles()[id] = c;
}

void drawCycle(QPainter& p, const QRectF& area, const QString& id) {
    const Cycle& c = cycleOf(id);
    const double gap = mm(4);
    const double w = (area.width() - gap) / 2;
    drawOne(p, QRectF(area.left(), area.top(), w, area.height()), c, false);
    drawOne(p, QRectF(area.left() + w + gap, area.top(), w, area.height()), c, true);
}

}  // namespace theory

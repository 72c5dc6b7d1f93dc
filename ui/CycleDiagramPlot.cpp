#include "CycleDiagramPlot.h"

#include "Fonts.h"

#include <QChart>
#include <QContextMenuEvent>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(230, 230, 255);  // as the efficiency chart
const QColor kDomeColour(Qt::black);

using ui::arial;

QValueAxis* makeAxis(const QString& title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(arial(15));
    axis->setTitleBrush(Qt::black);
    axis->setLabelsFont(arial(13));
    axis->setLabelsBrush(Qt::black);
    axis->setLinePenColor(Qt::black);
    axis->setGridLineColor(QColor(160, 160, 200));
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

}  // namespace

CycleDiagramPlot::CycleDiagramPlot(Axes axes, QWidget* parent)
    : QChartView(parent),
      axes_(axes),
      saver_(this, axes == Axes::Ts ? QStringLiteral("T-s диаграмма") : QStringLiteral("h-s диаграмма"),
             axes == Axes::Ts ? QStringLiteral("T-s диаграмма цикла") : QStringLiteral("h-s диаграмма цикла")) {
    setObjectName(axes == Axes::Ts ? QStringLiteral("TsDiagram") : QStringLiteral("HsDiagram"));
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::Box);
    setBackgroundBrush(kBackground);

    auto* c = new QChart;
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(kBackground);
    c->setBackgroundPen(Qt::NoPen);
    c->setDropShadowEnabled(false);
    c->setTitleFont(arial(15, true));
    c->setTitleBrush(Qt::black);
    c->setMargins(QMargins(6, 4, 14, 4));
    // Tick labels with the locale's decimal separator.
    c->setLocalizeNumbers(true);
    QLocale locale = QLocale::system();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    c->setLocale(locale);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->setFont(arial(13));
    c->legend()->setLabelColor(Qt::black);

    axisX_ = makeAxis(QStringLiteral("s, кДж/(кг·К)"));
    axisY_ = makeAxis(axes == Axes::Ts ? QStringLiteral("t, °C") : QStringLiteral("h, кДж/кг"));
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    setChart(c);
    connect(c, &QChart::plotAreaChanged, this, [this] { placeLabels(); });
}

double CycleDiagramPlot::y(const diagram::CurvePoint& p) const { return axes_ == Axes::Ts ? p.t : p.h; }

QLineSeries* CycleDiagramPlot::addLine(const diagram::Curve& curve, const QPen& pen,
                                       const QString& name, bool inLegend) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.size()));
    for (const diagram::CurvePoint& p : curve) points.append(QPointF(p.s, y(p)));
    series->replace(points);
    chart()->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
    for (QLegendMarker* m : chart()->legend()->markers(series)) m->setVisible(inLegend);
    return series;
}

void CycleDiagramPlot::draw(const Content& content) {
    QChart* c = chart();
    // The old names go first: the layout may place labels while this runs.
    named_.clear();
    qDeleteAll(labels_);
    labels_.clear();
    qDeleteAll(leaders_);
    leaders_.clear();
    c->removeAllSeries();
    dome_ = nullptr;
    real_.clear();
    ideal_.clear();
    points_ = nullptr;
    QStringList escaped;
    for (const QString& line : content.title) escaped << line.toHtmlEscaped();
    c->setTitle(escaped.join(QStringLiteral("<br>")));
    saver_.setSvgTitle(content.title.join(QStringLiteral("; ")));

    dome_ = addLine(content.dome, QPen(kDomeColour, 1.5), QStringLiteral("Линия насыщения"), true);
    dome_->setObjectName(QStringLiteral("Dome"));

    // The ideal cycle under the real one, so that where both coincide
    // (the feed pump, the condenser) the real line shows.
    QPen dashed(content.colour, 1.5, Qt::DashLine);
    bool first = true;
    for (const diagram::CycleLine& line : content.ideal) {
        QLineSeries* s = addLine(line.points, dashed, QStringLiteral("Идеальный цикл"), first);
        s->setObjectName(line.sideStream ? QStringLiteral("IdealSideStream") : QStringLiteral("IdealCycle"));
        ideal_.append(s);
        first = false;
    }
    first = true;
    for (const diagram::CycleLine& line : content.real) {
        QLineSeries* s = addLine(line.points, QPen(content.colour, line.sideStream ? 1.5 : 2.5),
                                 QStringLiteral("Действительный цикл"), first);
        s->setObjectName(line.sideStream ? QStringLiteral("RealSideStream") : QStringLiteral("RealCycle"));
        real_.append(s);
        first = false;
    }

    points_ = new QScatterSeries;
    points_->setObjectName(QStringLiteral("Points"));
    points_->setName(QStringLiteral("Точки цикла"));
    points_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points_->setMarkerSize(7);
    points_->setColor(content.colour);
    points_->setBorderColor(Qt::black);
    for (const NamedPoint& p : content.points) points_->append(p.at.s, y(p.at));
    c->addSeries(points_);
    points_->attachAxis(axisX_);
    points_->attachAxis(axisY_);
    for (QLegendMarker* m : c->legend()->markers(points_)) m->setVisible(false);

    named_ = content.points;
    for (const NamedPoint& p : named_) {
        auto* label = new QGraphicsSimpleTextItem(p.name, c);
        label->setFont(arial(11));
        label->setBrush(Qt::black);
        label->setZValue(10);
        labels_.append(label);
        auto* leader = new QGraphicsLineItem(c);
        leader->setPen(QPen(QColor(90, 90, 90), 0.8));
        leader->setZValue(9);
        leader->hide();
        leaders_.append(leader);
    }

    // Both axes from zero to a round value past everything drawn.
    double sMax = 0, yMax = 0;
    auto widen = [&](const diagram::Curve& curve) {
        for (const diagram::CurvePoint& p : curve) {
            sMax = std::max(sMax, p.s);
            yMax = std::max(yMax, y(p));
        }
    };
    widen(content.dome);
    for (const auto* lines : {&content.real, &content.ideal})
        for (const diagram::CycleLine& line : *lines) widen(line.points);
    const double sTop = std::ceil(sMax + 0.3);
    axisX_->setRange(0, sTop);
    axisX_->setTickCount(static_cast<int>(sTop) + 1);
    axisY_->setRange(0, yMax * 1.05);
    axisY_->applyNiceNumbers();
    placeLabels();
}

// Each name goes beside its point where it covers neither another name nor
// a point: first on the side away from the dome's inside, then the other
// side, above, below, and further up or down in steps of its own height.
void CycleDiagramPlot::placeLabels() {
    if (named_.empty()) return;
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    QList<QPointF> at;
    for (const NamedPoint& p : named_) at.append(c->mapToPosition(QPointF(p.at.s, y(p.at)), points_));
    QList<QRectF> taken;
    for (const QPointF& p : at) taken.append(QRectF(p.x() - 4, p.y() - 4, 8, 8));

    // The dome's top lies at the critical entropy: left of it the liquid side.
    constexpr double kCriticalEntropy = 4.41;
    for (int i = 0; i < labels_.size(); ++i) {
        QGraphicsSimpleTextItem* label = labels_[i];
        const QRectF box = label->boundingRect();
        const double w = box.width(), h = box.height();
        const QPointF p = at[i];
        const QPointF right(p.x() + 6, p.y() - h / 2), left(p.x() - 6 - w, p.y() - h / 2);
        const bool liquidSide = named_[static_cast<std::size_t>(i)].at.s < kCriticalEntropy;
        const QPointF near = liquidSide ? left : right, far = liquidSide ? right : left;
        QList<QPointF> candidates{near, far, QPointF(p.x() - w / 2, p.y() - h - 5),
                                  QPointF(p.x() - w / 2, p.y() + 5)};
        for (int k = 1; k <= 8; ++k)
            for (const QPointF& side : {near, far})
                for (int sign : {-1, 1}) candidates.append(side + QPointF(0, sign * k * (h + 1)));
        // The first free place; in a crowd, the one that covers the least.
        QPointF chosen = near;
        double leastCover = -1;
        for (const QPointF& cand : candidates) {
            const QRectF r(cand, QSizeF(w, h));
            if (!plot.contains(r)) continue;
            double cover = 0;
            for (const QRectF& t : taken) {
                const QRectF both = t.intersected(r);
                cover += both.width() * both.height();
            }
            if (leastCover < 0 || cover < leastCover) {
                leastCover = cover;
                chosen = cand;
            }
            if (cover == 0) break;
        }
        label->setPos(chosen);
        const QRectF placed(chosen, QSizeF(w, h));
        taken.append(placed);
        // A name set off its point is tied to it.
        const QPointF end(std::clamp(p.x(), placed.left(), placed.right()),
                          std::clamp(p.y(), placed.top(), placed.bottom()));
        leaders_[i]->setLine(QLineF(p, end));
        leaders_[i]->setVisible(QLineF(p, end).length() > h);
    }
}

void CycleDiagramPlot::contextMenuEvent(QContextMenuEvent* event) { saver_.showMenu(event->globalPos()); }

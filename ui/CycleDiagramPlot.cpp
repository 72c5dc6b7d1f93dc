#include "CycleDiagramPlot.h"

#include "ChartStyle.h"
#include "Fonts.h"
#include "study/WindowTexts.h"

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
#include <optional>

namespace {

const QColor kDomeColour(Qt::black);

using ui::arial;

QValueAxis* makeAxis(const QString& title) {
    auto* axis = new QValueAxis;
    ui::styleAxis(*axis, title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

// The axes are named as the table of state points heads their columns.
QString pointHeader(int column) { return QString::fromUtf8(study::window::kPointColumns[column].header); }

}  // namespace

CycleDiagramPlot::CycleDiagramPlot(Axes axes, QWidget* parent)
    : QChartView(parent),
      axes_(axes),
      saver_(this, QString::fromUtf8(axes == Axes::Ts ? study::window::kTsTab : study::window::kHsTab),
             QString::fromUtf8(axes == Axes::Ts ? study::window::kTsTitle : study::window::kHsTitle)) {
    setObjectName(axes == Axes::Ts ? QStringLiteral("TsDiagram") : QStringLiteral("HsDiagram"));
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::Box);
    setBackgroundBrush(ui::kChartBackground);

    auto* c = new QChart;
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(ui::kChartBackground);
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
    // Each series' own line in the legend, so the ideal cycle's dashes and
    // the real cycle's solid line tell them apart there too.
    c->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    axisX_ = makeAxis(pointHeader(4));
    axisY_ = makeAxis(pointHeader(axes == Axes::Ts ? 2 : 3));
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    setChart(c);
    connect(c, &QChart::plotAreaChanged, this, [this] { placeLabels(); });
}

// The one place that chooses between t and h, so that lines, markers, axis range and label
// positions agree.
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
    // The order matters: a series can be attached to an axis only once it is in the chart, and its
    // legend marker does not exist before that either.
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
    title_ = content.title;
    showTitle();
    saver_.setSvgTitle(content.title.join(QStringLiteral("; ")));

    dome_ = addLine(content.dome, QPen(kDomeColour, 1.5), QString::fromUtf8(study::window::kSaturationLine), true);
    dome_->setObjectName(QStringLiteral("Dome"));

    // The ideal cycle under the real one, so that where both coincide
    // (the feed pump, the condenser) the real line shows.
    QPen dashed(content.colour, 1.5, Qt::DashLine);
    bool first = true;
    for (const diagram::CycleLine& line : content.ideal) {
        QLineSeries* s = addLine(line.points, dashed, QString::fromUtf8(study::window::kIdealCycle), first);
        s->setObjectName(line.sideStream ? QStringLiteral("IdealSideStream") : QStringLiteral("IdealCycle"));
        ideal_.append(s);
        first = false;
    }
    first = true;
    for (const diagram::CycleLine& line : content.real) {
        QLineSeries* s = addLine(line.points, QPen(content.colour, line.sideStream ? 1.5 : 2.5),
                                 QString::fromUtf8(study::window::kRealCycle), first);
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

QList<QLineF> CycleDiagramPlot::drawnSegments() const {
    QList<QLineF> segments;
    // A line of n points gives n - 1 segments, so an empty or one-point line adds none. The
    // positions hold only for the present layout and axis ranges, hence a fresh list for each
    // placement.
    QList<QLineSeries*> lines = real_ + ideal_;
    if (dome_) lines.append(dome_);
    for (QLineSeries* series : lines) {
        const QList<QPointF> pts = series->points();
        for (qsizetype k = 1; k < pts.size(); ++k)
            segments.append(QLineF(chart()->mapToPosition(pts[k - 1], series), chart()->mapToPosition(pts[k], series)));
    }
    return segments;
}

namespace {

bool crosses(const QLineF& segment, const QRectF& r) {
    if (r.contains(segment.p1()) || r.contains(segment.p2())) return true;
    const QRectF box = QRectF(segment.p1(), segment.p2()).normalized();
    // Quick rejection by bounding box. A horizontal or vertical segment has a box of no height or
    // width, which QRectF never reports as intersecting, so such segments go on to the edge test
    // instead of being dismissed here.
    if (!box.intersects(r) && box.width() > 0 && box.height() > 0) return false;
    const QLineF edges[4] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    // With both ends outside, the segment can pass through the rectangle only by cutting one of
    // its edges.
    for (const QLineF& e : edges)
        if (segment.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

}  // namespace

// Each name goes beside its point where it covers no other name, point or
// line: first on the side away from the dome's inside, then the other side,
// above, below, and further off in steps of its own size. A name that finds
// no such place gives way to its point's number (the table lists the
// numbers), which looks for its place the same way, further off if it
// must, tied to its point by a thin leader.
void CycleDiagramPlot::placeLabels() {
    // Also protects points_, which is null until the first draw() and for a while during each one.
    if (named_.empty()) return;
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    QList<QPointF> at;
    for (const NamedPoint& p : named_) at.append(c->mapToPosition(QPointF(p.at.s, y(p.at)), points_));
    const QList<QLineF> segments = drawnSegments();
    QList<QRectF> taken;
    // All points reserve their 8 by 8 box before any name is placed, so an early name cannot cover
    // a point handled later.
    for (const QPointF& p : at) taken.append(QRectF(p.x() - 4, p.y() - 4, 8, 8));

    auto isFree = [&](const QRectF& r) {
        if (!plot.contains(r)) return false;
        for (const QRectF& t : taken)
            if (t.intersects(r)) return false;
        for (const QLineF& l : segments)
            if (crosses(l, r)) return false;
        return true;
    };
    // Top left corners to try for a w by h text, in order of preference. Four lie directly at the
    // point; each step k then adds four places k rows up or down at either side, and two columns
    // of 2k + 1 places k widths away. Reach 3 thus gives 46 places and reach 12 gives 388.
    auto candidates = [](const QPointF& p, double w, double h, bool liquidSide, int reach) {
        const QPointF right(p.x() + 6, p.y() - h / 2), left(p.x() - 6 - w, p.y() - h / 2);
        const QPointF near = liquidSide ? left : right, far = liquidSide ? right : left;
        QList<QPointF> list{near, far, QPointF(p.x() - w / 2, p.y() - h - 5), QPointF(p.x() - w / 2, p.y() + 5)};
        for (int k = 1; k <= reach; ++k) {
            for (const QPointF& side : {near, far})
                for (int sign : {-1, 1}) list.append(side + QPointF(0, sign * k * (h + 1)));
            for (int sign : {-1, 1})
                for (int dy = -k; dy <= k; ++dy) list.append(near + QPointF(sign * k * (w + 4), dy * (h + 1)));
        }
        return list;
    };

    // The dome's top lies at the critical entropy: left of it the liquid side.
    constexpr double kCriticalEntropy = 4.41;
    for (int i = 0; i < labels_.size(); ++i) {
        QGraphicsSimpleTextItem* label = labels_[i];
        const NamedPoint& named = named_[static_cast<std::size_t>(i)];
        const QPointF p = at[i];
        const bool liquidSide = named.at.s < kCriticalEntropy;
        std::optional<QRectF> placed;
        for (const bool useNumber : {false, true}) {
            // Number 0 means the point has none, so its name is kept and goes to the fallback
            // below.
            if (useNumber && named.number == 0) break;
            label->setText(useNumber ? QString::number(named.number) : named.name);
            // Measured after setText(), since the name and the number differ in size.
            const QRectF box = label->boundingRect();
            for (const QPointF& cand : candidates(p, box.width(), box.height(), liquidSide, useNumber ? 12 : 3)) {
                const QRectF r(cand, box.size());
                if (isFree(r)) {
                    placed = r;
                    break;
                }
            }
            if (placed) break;
        }
        if (!placed) {
            // A crowd with no free place at all: the number beside its point.
            const QRectF box = label->boundingRect();
            // The label still holds the last text tried, which is the name when the point has no
            // number.
            placed = QRectF(QPointF(p.x() + 6, p.y() - box.height() / 2), box.size());
        }
        label->setPos(placed->topLeft());
        // Earlier points therefore have first choice, and later names must avoid them.
        taken.append(*placed);
        // A name set off its point is tied to it.
        const QPointF end(std::clamp(p.x(), placed->left(), placed->right()),
                          std::clamp(p.y(), placed->top(), placed->bottom()));
        leaders_[i]->setLine(QLineF(p, end));
        // The leader runs to the nearest spot of the text box and shows only beyond one text
        // height. With a text 16 high, a name beside its point is 6 away and has none; two rows
        // lower it is about 27 away and gets one.
        leaders_[i]->setVisible(QLineF(p, end).length() > placed->height());
    }
}

void CycleDiagramPlot::contextMenuEvent(QContextMenuEvent* event) { saver_.showMenu(event->globalPos()); }

void CycleDiagramPlot::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    showTitle();
}

// The title's lines as they fit the chart's width: a line too long for it
// (a long scheme name on a small screen) breaks after its "; ", so that no
// part of it is cut off.
void CycleDiagramPlot::showTitle() {
    const QFontMetrics fm(chart()->titleFont());
    const int room = std::max(200, width() - 40);
    QStringList lines;
    for (const QString& line : std::as_const(title_)) {
        QString current;
        for (const QString& piece : line.split(QStringLiteral("; "))) {
            const QString joined = current.isEmpty() ? piece : current + QStringLiteral("; ") + piece;
            if (!current.isEmpty() && fm.horizontalAdvance(joined) > room) {
                lines << (current + QLatin1Char(';')).toHtmlEscaped();
                current = piece;
            } else {
                current = joined;
            }
        }
        lines << current.toHtmlEscaped();
    }
    const QString html = lines.join(QStringLiteral("<br>"));
    if (chart()->title() != html) chart()->setTitle(html);
}

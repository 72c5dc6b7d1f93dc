/*
 * Plots two efficiency curves of a run in percent against its varied quantity, with their maxima
 * in boxes above and any held curves listed below. draw() keeps a copy of what it was given, works
 * out the maxima and both axis ranges, then fills the two series; redraw() repeats it from that
 * copy. setHeld() replaces the held curves, which draw() reads when it sizes the axes, so a change
 * of held curves reaches the ranges only with the next draw() or redraw(). The caption strip and
 * the held legend are plain child widgets, so the chart's margins have to reserve their room.
 */
#include "EfficiencyChart.h"

#include "plot/AxisTicks.h"
#include "ChartStyle.h"
#include "Fonts.h"
#include "HeldLegend.h"
#include "study/Study.h"
#include "study/WindowTexts.h"

#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

// Each colour serves both a curve's pen and its captions in the strip; with the chart's own legend
// hidden, this is what ties a caption to its curve.
const QColor kSelectedColour(Qt::red);
const QColor kRankineColour(Qt::blue);
constexpr int kStripHeight = 58;  // room for the two caption rows above the plot

using ui::arial;

QLabel* caption(const QString& text, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(arial(14));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QLabel* box(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(arial(14));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    // The white Window colour set below is painted only because the label fills its own
    // background.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setFixedSize(72, 22);
    return l;
}

QCategoryAxis* makeAxis(const QString& title) {
    auto* axis = new QCategoryAxis;
    // Puts each label at its category's end value instead of the middle of the category, so
    // setTicks() can use categories as plain tick marks.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ui::styleAxis(*axis, title);
    return axis;
}

}  // namespace

EfficiencyChart::EfficiencyChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("Chart1"));
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::Box);
    setBackgroundBrush(ui::kChartBackground);

    auto* c = new QChart;
    c->setTitle(QString());
    // The held curves have a legend of their own under the plot
    // (HeldLegend); the chart's is never shown.
    c->legend()->hide();
    c->setDropShadowEnabled(false);
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(ui::kChartBackground);
    c->setBackgroundPen(Qt::NoPen);
    c->setMargins(QMargins(6, kStripHeight, 14, 4));

    series1_ = new QLineSeries;
    series1_->setObjectName(QStringLiteral("Series1"));
    series1_->setPen(QPen(kSelectedColour, 2));
    series1_->setPointsVisible(false);
    series2_ = new QLineSeries;
    series2_->setObjectName(QStringLiteral("Series2"));
    series2_->setPen(QPen(kRankineColour, 2));
    series2_->setPointsVisible(false);
    c->addSeries(series1_);
    c->addSeries(series2_);

    axisX_ = makeAxis(QString());
    axisY_ = makeAxis(QString::fromUtf8(study::window::kEfficiencyAxis));
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    // An axis can be attached to a series only once both belong to the chart, hence after
    // addSeries() and addAxis().
    for (QLineSeries* s : {series1_, series2_}) {
        s->attachAxis(axisX_);
        s->attachAxis(axisY_);
    }
    // Placeholder ranges, without ticks, until the first draw() sets both.
    axisX_->setRange(0, 1);
    axisY_->setRange(0, 100);
    setChart(c);

    // The legend: maxima boxes with their labels, then the curve captions.
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("Chart1Legend"));
    auto* grid = new QGridLayout(strip_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    maxKPD_ = box(QStringLiteral("Lb_MaxKPD"), strip_);
    maxKPDr_ = box(QStringLiteral("Lb_MaxKPDr"), strip_);
    grid->addWidget(caption(QString::fromUtf8(study::window::kMaxima[0]), kSelectedColour, strip_), 0, 0, Qt::AlignRight);
    grid->addWidget(maxKPD_, 0, 1);
    grid->addWidget(caption(QString::fromUtf8(study::window::kMaxima[1]), kRankineColour, strip_), 1, 0, Qt::AlignRight);
    grid->addWidget(maxKPDr_, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(caption(QString::fromUtf8(study::window::kCurves[0]), kSelectedColour, strip_), 0, 3);
    grid->addWidget(caption(QString::fromUtf8(study::window::kCurves[1]), kRankineColour, strip_), 1, 3);

    heldLegend_ = new HeldLegend(this);
    heldLegend_->hide();
}

void EfficiencyChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // The strip is no part of the chart's layout, so it is placed by hand. Its height is 58 - 8 =
    // 50, enough for two 22-pixel boxes and the 4-pixel gap between them, and it ends at 55, just
    // above the plot's top margin of 58.
    strip_->setGeometry(12, 5, width() - 24, kStripHeight - 8);
    placeHeldLegend();
}

// The held curves' legend along the bottom edge; the plot leaves it room.
void EfficiencyChart::placeHeldLegend() {
    const int w = width() - 24;
    // Without entries the height is 0, which hides the legend and returns the bottom margin to 4.
    // With a height of 40 the margin becomes 50: the legend, the 6 pixels under it and 4 more
    // above.
    const int h = heldLegend_->entries().empty() ? 0 : heldLegend_->heightForWidth(w);
    heldLegend_->setGeometry(12, height() - h - 6, w, h);
    heldLegend_->setVisible(h > 0);
    chart()->setMargins(QMargins(6, kStripHeight, 14, 4 + (h > 0 ? h + 6 : 0)));
}

void EfficiencyChart::setBottomTitle(const QString& title) { axisX_->setTitleText(title); }
QString EfficiencyChart::bottomTitle() const { return axisX_->titleText(); }

void EfficiencyChart::setTicks(QCategoryAxis* axis, double min, double max, int decimals,
                               const QLocale& locale) {
    // The old categories must go first: the axis tells categories apart by their label and accepts
    // a new one only beyond the last end value.
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setStartValue(min);
    // One unit of the last decimal shown, e.g. 0.001 for 3 decimals. Ticks closer than that could
    // round to the same text, and the axis does not take a label twice.
    double finest = 1.0;
    for (int i = 0; i < decimals; ++i) finest /= 10.0;
    for (double t : ui::niceTicks(min, max, 8, finest)) axis->append(ui::tickText(t, decimals, locale), t);
    axis->setRange(min, max);
}

// The arguments of the last draw(), held by value so that redraw() does not depend on the caller's
// objects still existing.
struct EfficiencyChart::Drawn {
    study::StudyResult result;
    int n;
    QLocale locale;
};

void EfficiencyChart::redraw() {
    // The local pointer keeps the old copy alive: draw() receives references into it and replaces
    // drawn_ at once. Before the first draw() nothing happens.
    if (const std::shared_ptr<const Drawn> d = drawn_) draw(d->result, d->n, d->locale);
}

void EfficiencyChart::draw(const study::StudyResult& r, int n, const QLocale& locale) {
    drawn_ = std::make_shared<const Drawn>(Drawn{r, n, locale});
    series1_->clear();
    series2_->clear();

    std::optional<double> lo, hi, max1, max2;
    // Widens the range shared by all curves and the maximum of one series; a variant without a
    // value changes neither.
    auto note = [&](const std::optional<double>& v, std::optional<double>& maxOfSeries) {
        if (!v) return;
        lo = lo ? std::min(*lo, *v) : *v;
        hi = hi ? std::max(*hi, *v) : *v;
        maxOfSeries = maxOfSeries ? std::max(*maxOfSeries, *v) : *v;
    };
    for (int v = 1; v <= n; ++v) {
        note(r.KPDt[v], max1);
        note(r.KPDtR[v], max2);
    }
    // Held curves widen the axes but not the maxima, which are the run's.
    std::optional<double> heldMax;
    // Held points are already in percent, while the run's values are fractions, so they are
    // divided by 100 here. heldMax only satisfies note() and is not shown.
    for (const QLineSeries* h : held_)
        for (const QPointF& p : h->points()) note(p.y() / 100.0, heldMax);

    const std::string sep = locale.decimalPoint().toStdString();
    auto percentText = [&](const std::optional<double>& m) {
        return m ? QString::fromStdString(study::fixedText(*m * 100.0, 2, 4, sep)) : QString();
    };
    maxKPD_->setText(percentText(max1));
    maxKPDr_->setText(percentText(max2));

    // The curves get a tenth of their span free on either side: 30 to 40 % gives 29 to 41 before
    // widenedRange(). With no value at all the vertical axis keeps its previous range.
    if (lo) {
        const double low = 100.0 * *lo, high = 100.0 * *hi;
        const double margin = (high - low) / 10.0;
        const ui::AxisRange y = ui::widenedRange(low - margin, high + margin);
        setTicks(axisY_, y.min, y.max, 4, locale);
    }

    // Variants count from 1, and the first is read without a check, so the result must hold at
    // least one. Variants without an efficiency still widen this axis.
    double xmin = r.X[1], xmax = r.X[1];
    for (int v = 1; v <= n; ++v) {
        xmin = std::min(xmin, r.X[v]);
        xmax = std::max(xmax, r.X[v]);
    }
    for (const QLineSeries* h : held_)
        for (const QPointF& p : h->points()) {
            xmin = std::min(xmin, p.x());
            xmax = std::max(xmax, p.x());
        }
    const ui::AxisRange x = ui::widenedRange(xmin, xmax);
    setTicks(axisX_, x.min, x.max, 3, locale);

    // A variant without a value is left out, so the line runs straight between its neighbours.
    QList<QPointF> p1, p2;
    for (int v = 1; v <= n; ++v) {
        if (r.KPDt[v]) p1.append(QPointF(r.X[v], 100.0 * *r.KPDt[v]));
        if (r.KPDtR[v]) p2.append(QPointF(r.X[v], 100.0 * *r.KPDtR[v]));
    }
    series1_->replace(p1);
    series2_->replace(p2);
}

bool EfficiencyChart::savePng(const QString& path) { return saver_.savePng(path); }

bool EfficiencyChart::saveSvg(const QString& path) { return saver_.saveSvg(path); }

// Colour and dash pattern both repeat after eight curves, so k = 8 looks like k = 0; k must not be
// negative. Dash lengths are in pen widths: {6, 3} at width 2 draws 12 on and 6 off.
QPen EfficiencyChart::heldPen(int k) {
    static const QColor colours[] = {QColor(0, 128, 0),   QColor(160, 0, 160), QColor(150, 90, 0),
                                     QColor(0, 0, 0),     QColor(0, 130, 140), QColor(100, 40, 200),
                                     QColor(110, 110, 0), QColor(110, 110, 110)};
    static const QList<qreal> dashes[] = {{6, 3},       {1.5, 2.5},      {6, 2, 1.5, 2}, {10, 3, 1.5, 3, 1.5, 3},
                                          {3, 3},       {12, 4},         {1.5, 5},       {8, 2, 8, 5}};
    QPen pen(colours[k % 8], 2);
    pen.setDashPattern(dashes[k % 8]);
    return pen;
}

void EfficiencyChart::setHeld(const std::vector<Held>& held) {
    for (QLineSeries* s : held_) {
        // removeSeries() hands ownership back to the caller, so the series must be deleted here.
        chart()->removeSeries(s);
        delete s;
    }
    held_.clear();
    for (std::size_t k = 0; k < held.size(); ++k) {
        auto* s = new QLineSeries;
        s->setObjectName(QStringLiteral("Held%1").arg(k + 1));
        s->setName(held[k].legend);
        s->setPen(heldPen(static_cast<int>(k)));
        s->replace(held[k].points);
        chart()->addSeries(s);
        s->attachAxis(axisX_);
        s->attachAxis(axisY_);
        held_.append(s);
    }
    // The run's own curves are named by the captions above the plot.
    std::vector<HeldLegend::Entry> entries;
    // Pens and names are read back from the series, so the legend matches what is plotted.
    for (QLineSeries* s : std::as_const(held_)) entries.push_back({s->pen(), s->name()});
    heldLegend_->setEntries(std::move(entries));
    placeHeldLegend();
}

// Holding and the exergy entry share one flag, while clearing depends on whether any curve is held
// now. The states are fixed when the menu is filled, so contextMenuEvent() builds a new menu each
// time.
void EfficiencyChart::addMenuActions(QMenu& menu) {
    QAction* hold = menu.addAction(QStringLiteral("Закрепить кривую"), this, &EfficiencyChart::holdRequested);
    hold->setEnabled(holdAvailable_);
    QAction* clear = menu.addAction(QStringLiteral("Убрать закреплённые кривые"), this,
                                    &EfficiencyChart::clearHeldRequested);
    clear->setEnabled(!held_.isEmpty());
    QAction* exergy = menu.addAction(QStringLiteral("Эксергия по вариантам..."), this,
                                     &EfficiencyChart::exergySweepRequested);
    exergy->setEnabled(holdAvailable_);
    menu.addSeparator();
    saver_.addActions(menu);
}

void EfficiencyChart::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    addMenuActions(menu);
    menu.exec(event->globalPos());
}

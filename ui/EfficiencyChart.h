// The chart Chart1: thermal efficiency of the chosen scheme (Series1, red)
// and of the Rankine cycle (Series2, blue) against the argument, with the two
// maxima boxes and the captions that serve as its legend along the top.
// Curves of earlier runs held for comparison are drawn beside them, each in
// a pen of its own, and named in the chart's legend below the plot.
#pragma once

#include "ChartSaver.h"

#include <QChartView>
#include <QList>
#include <QLocale>
#include <QPen>
#include <QPointF>

#include <memory>
#include <vector>

class QCategoryAxis;
class HeldLegend;
class QLabel;
class QLineSeries;
class QMenu;

namespace study {
struct StudyResult;
}

class EfficiencyChart : public QChartView {
    Q_OBJECT

public:
    explicit EfficiencyChart(QWidget* parent = nullptr);

    void setBottomTitle(const QString& title);
    QString bottomTitle() const;

    // Draws variants 1..n of the result: both curves in per cent, the maxima
    // boxes and the left axis range. A value that was not computed is left out
    // of the curves and of the maxima.
    void draw(const study::StudyResult& result, int n, const QLocale& locale);
    // The last draw again, with the held curves as they are now; nothing
    // before the first draw.
    void redraw();

    // A held curve: its points in per cent and its legend entry. They are
    // drawn, and count for the axes, from the next draw on.
    struct Held {
        QList<QPointF> points;
        QString legend;
    };
    void setHeld(const std::vector<Held>& held);
    const QList<QLineSeries*>& heldSeries() const { return held_; }
    // Their legend under the plot, shown while there are any.
    const HeldLegend* heldLegend() const { return heldLegend_; }
    // The pen of held curve k (0..7): a colour and a dash pattern of its own,
    // so that the curves part in black and white too.
    static QPen heldPen(int k);

    // Whether the context menu offers to hold the shown run's curve.
    void setHoldAvailable(bool available) { holdAvailable_ = available; }
    // The entries of the context menu: hold, remove the held, the exergy
    // over the sweep (with the hold, only for a shown run), then saving.
    void addMenuActions(QMenu& menu);

    QLineSeries* series1() const { return series1_; }
    QLineSeries* series2() const { return series2_; }
    QCategoryAxis* leftAxis() const { return axisY_; }
    QCategoryAxis* bottomAxis() const { return axisX_; }

    // The chart as the user sees it, for a report; false when the file
    // cannot be written.
    bool savePng(const QString& path);
    bool saveSvg(const QString& path);

signals:
    void holdRequested();
    void clearHeldRequested();
    void exergySweepRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeHeldLegend();
    void setTicks(QCategoryAxis* axis, double min, double max, int decimals, const QLocale& locale);

    QLineSeries* series1_ = nullptr;
    QLineSeries* series2_ = nullptr;
    QList<QLineSeries*> held_;
    struct Drawn;
    std::shared_ptr<const Drawn> drawn_;  // what the last draw was given
    bool holdAvailable_ = false;
    QCategoryAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
    QWidget* strip_ = nullptr;
    HeldLegend* heldLegend_ = nullptr;
    QLabel* maxKPD_ = nullptr;
    QLabel* maxKPDr_ = nullptr;
    ChartSaver saver_{this, QStringLiteral("КПД"), QStringLiteral("Термический КПД")};
};

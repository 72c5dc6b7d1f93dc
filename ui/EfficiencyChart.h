// The chart Chart1: thermal efficiency of the chosen scheme (Series1, red)
// and of the Rankine cycle (Series2, blue) against the argument, with the two
// maxima boxes and the captions that serve as its legend along the top.
#pragma once

#include "ChartSaver.h"

#include <QChartView>
#include <QLocale>

class QCategoryAxis;
class QLabel;
class QLineSeries;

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

    QLineSeries* series1() const { return series1_; }
    QLineSeries* series2() const { return series2_; }
    QCategoryAxis* leftAxis() const { return axisY_; }
    QCategoryAxis* bottomAxis() const { return axisX_; }

    // The chart as the user sees it, for a report; false when the file
    // cannot be written.
    bool savePng(const QString& path);
    bool saveSvg(const QString& path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setTicks(QCategoryAxis* axis, double min, double max, int decimals, const QLocale& locale);

    QLineSeries* series1_ = nullptr;
    QLineSeries* series2_ = nullptr;
    QCategoryAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
    QWidget* strip_ = nullptr;
    QLabel* maxKPD_ = nullptr;
    QLabel* maxKPDr_ = nullptr;
    ChartSaver saver_{this, QStringLiteral("КПД"), QStringLiteral("Термический КПД")};
};

// One diagram of a cycle, T-s or h-s: the saturation dome, the real cycle in
// its scheme's colour, the ideal one dashed, and the named state points.
#pragma once

#include "ChartSaver.h"
#include "CycleDiagramCurves.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class CycleDiagramPlot : public QChartView {
    Q_OBJECT

public:
    enum class Axes { Ts, Hs };

    struct NamedPoint {
        QString name;
        diagram::CurvePoint at;
        int number = 0;  // shown instead of the name where the name finds no room
    };

    struct Content {
        QStringList title;  // lines
        QColor colour;
        diagram::Curve dome;
        std::vector<diagram::CycleLine> real;
        std::vector<diagram::CycleLine> ideal;
        std::vector<NamedPoint> points;
    };

    explicit CycleDiagramPlot(Axes axes, QWidget* parent = nullptr);

    void draw(const Content& content);

    Axes axes() const { return axes_; }
    QLineSeries* domeSeries() const { return dome_; }
    const QList<QLineSeries*>& realSeries() const { return real_; }
    const QList<QLineSeries*>& idealSeries() const { return ideal_; }
    // The markers of the named points, and their names beside them.
    QScatterSeries* pointSeries() const { return points_; }
    // A label shows its point's name, or its number where the name would
    // cover another label, a point or a line.
    const QList<QGraphicsSimpleTextItem*>& pointLabels() const { return labels_; }
    QString pointName(int k) const { return named_.at(static_cast<std::size_t>(k)).name; }
    // Every drawn line as segments in the chart's coordinates, where the
    // labels lie.
    QList<QLineF> drawnSegments() const;
    QValueAxis* axisX() const { return axisX_; }
    QValueAxis* axisY() const { return axisY_; }
    const ChartSaver& saver() const { return saver_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTitle();
    QLineSeries* addLine(const diagram::Curve& curve, const QPen& pen, const QString& name,
                         bool inLegend);
    double y(const diagram::CurvePoint& p) const;
    void placeLabels();

    Axes axes_;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    QLineSeries* dome_ = nullptr;
    QList<QLineSeries*> real_;
    QList<QLineSeries*> ideal_;
    QScatterSeries* points_ = nullptr;
    QList<QGraphicsSimpleTextItem*> labels_;
    QList<QGraphicsLineItem*> leaders_;  // from a point to its name set further off
    std::vector<NamedPoint> named_;
    QStringList title_;
    ChartSaver saver_;
};

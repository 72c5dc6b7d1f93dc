// The exergy analysis over a sweep as a chart: the real cycle's exergetic
// efficiency (left axis, %) and its three largest losses (right axis, kJ per
// kg of fresh steam) against the argument. The same painting serves the
// window and the report.
#pragma once

#include "study/ExergySweep.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <QWidget>

class QPainter;

class ExergySweepChart : public QWidget {
    Q_OBJECT

public:
    explicit ExergySweepChart(QWidget* parent = nullptr);

    // `argumentTitle`: the bottom axis, as the main chart names it.
    static void paint(QPainter& painter, const QRectF& area, const study::ExergySweep& sweep,
                      const QString& argumentTitle, const QLocale& locale);

    void setSweep(study::ExergySweep sweep, QString argumentTitle);
    const study::ExergySweep& sweep() const { return sweep_; }

    static const QColor kEfficiencyColour;
    static const QColor kLossColours[3];

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    study::ExergySweep sweep_;
    QString argumentTitle_;
};

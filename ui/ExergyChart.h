// Where a variant loses its ability to do work: a horizontal bar chart of
// the exergy destroyed in each process, per kg of fresh steam, the ideal
// cycle's bar hatched above the real cycle's solid one; below a gap, apart
// from the destructions, what the condenser carries to the cooling water.
// Processes that destroy nothing in either cycle are left out. The same
// painting serves the window and the report.
#pragma once

#include "study/Exergy.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

class ExergyChart : public QWidget {
    Q_OBJECT

public:
    struct Bars {
        QStringList names;  // the destructions top to bottom
        std::vector<std::optional<double>> ideal, real;  // kJ/kg, empty where a pass stopped
        // The condenser's and the supplied exergy of each cycle, kJ/kg.
        std::optional<double> idealCondenser, realCondenser, idealSupplied, realSupplied;
    };

    explicit ExergyChart(QWidget* parent = nullptr);

    static Bars barsOf(const study::ExergyAnalysis& exergy);
    // Paints the chart into `area`, fonts as the painter has them.
    static void paint(QPainter& painter, const QRectF& area, const Bars& bars, const QLocale& locale);

    void setBars(Bars bars);
    const Bars& bars() const { return bars_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bars bars_;
};

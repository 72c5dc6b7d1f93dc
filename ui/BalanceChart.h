// Where the heat added to a variant goes: a horizontal bar chart of its
// energy balance, per kg of the steam entering the HP cylinder, the ideal
// cycle's bar hatched above the real cycle's solid one: the net work (the
// cylinders' work less the pumps'), the heat rejected in the condenser and
// the remainder, which together make the heat added. The same painting
// serves the window and the report.
#pragma once

#include "study/EnergyBalance.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

class BalanceChart : public QWidget {
    Q_OBJECT

public:
    struct Bars {
        QStringList names;                      // one per line, top to bottom
        std::vector<std::optional<double>> ideal, real;  // kJ/kg, empty where a pass stopped
    };

    explicit BalanceChart(QWidget* parent = nullptr);

    // The bars of a variant's balance.
    static Bars barsOf(const study::EnergyBalance& balance);
    // Paints the chart into `area`, fonts as the painter has them.
    static void paint(QPainter& painter, const QRectF& area, const Bars& bars, const QLocale& locale);

    void setBars(Bars bars);
    const Bars& bars() const { return bars_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bars bars_;
};

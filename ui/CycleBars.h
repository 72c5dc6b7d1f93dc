// What the charts of the energy balance and of the exergy share: one line of
// two horizontal bars per name, the ideal cycle's hatched above the real
// cycle's solid one, under a title and the legend of the two cycles, the
// names right-aligned before the bars and the values beside them.
#pragma once

#include <QColor>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace ui {

inline constexpr QColor kIdealBarColour{90, 140, 220};
inline constexpr QColor kRealBarColour{200, 40, 40};

// A value beside a bar, kJ/kg with one decimal in the locale's form.
QString barValueText(double value, const QLocale& locale);

// Paints the white ground, the title on the first line and the legend of
// the two cycles under it.
void paintBarsHeading(QPainter& painter, const QRectF& area, const QString& title);

// A bar of the ideal cycle (hatched) or of the real one (solid), outlined.
void paintCycleBar(QPainter& painter, const QRectF& bar, bool ideal);

// Where the lines stand: the names from the area's left, the plot after them
// from 2.8 lines below the top, one band a line and two bars a band.
class BarLines {
public:
    // `before` widens the gap between the names and the plot, `after` is
    // kept free right of it, `below` lines stay free under the heading and
    // the plot together.
    BarLines(QPainter& painter, const QRectF& area, const QStringList& names, double before,
             double after, double below);

    const QRectF& plot() const { return plot_; }
    double band() const { return band_; }
    double bar() const { return bar_; }
    double top(int line) const { return plot_.top() + line * band_; }
    // The top of cycle k's bar (0 ideal, 1 real) in a line.
    double barTop(int line, int k) const { return top(line) + band_ / 2 - bar_ + k * bar_; }

    // Paints the line's name before the plot.
    void paintName(QPainter& painter, int line, const QString& name) const;

private:
    double nameLeft_, nameWidth_;
    QRectF plot_;
    double band_, bar_;
};

// The ideal and the real value of a line; empty where a pass has none.
std::array<std::optional<double>, 2> lineValues(const std::vector<std::optional<double>>& ideal,
                                                const std::vector<std::optional<double>>& real,
                                                int line);

}  // namespace ui

/*
 * Lays out and paints the parts of a paired bar chart. Sizes follow from the painter's current
 * font, so it must be set before these calls and stay the same through one painting. A BarLines is
 * built from the area and the names, and then tells the caller where each name and bar goes.
 */
#include "CycleBars.h"

#include "study/Study.h"
#include "study/WindowTexts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace ui {

QString barValueText(double value, const QLocale& locale) {
    return QString::fromStdString(study::fixedText(value, 1, 15, locale.decimalPoint().toStdString()));
}

void paintBarsHeading(QPainter& p, const QRectF& area, const QString& title) {
    p.fillRect(area, Qt::white);
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignHCenter, title);

    const double legendY = area.top() + 1.3 * line;
    const double box = 0.8 * line;
    const QString names[2] = {QString::fromUtf8(study::window::kIdealCycle), QString::fromUtf8(study::window::kRealCycle)};
    // Centres the legend: the 3 lines of spacing are two gaps of 0.3 between box and name, plus
    // 2.4 between the entries, matching the steps in the loop.
    double x = area.left() + area.width() / 2 -
               (2 * box + fm.horizontalAdvance(names[0]) + fm.horizontalAdvance(names[1]) + 3 * line) / 2;
    for (int k = 0; k < 2; ++k) {
        const QRectF swatch(x, legendY + 0.1 * line, box, box);
        p.fillRect(swatch, k == 0 ? kIdealBarColour.lighter(140) : kRealBarColour);
        if (k == 0) p.fillRect(swatch, QBrush(kIdealBarColour.darker(130), Qt::BDiagPattern));
        p.setPen(Qt::black);
        p.drawRect(swatch);
        p.drawText(QPointF(x + box + 0.3 * line, legendY + fm.ascent()), names[k]);
        x += box + 0.3 * line + fm.horizontalAdvance(names[k]) + 2.4 * line;
    }
}

void paintCycleBar(QPainter& p, const QRectF& bar, bool ideal) {
    p.fillRect(bar, ideal ? kIdealBarColour.lighter(140) : kRealBarColour);
    // The pattern brush paints only the hatch lines, so the lighter fill must come first to show
    // between them. The legend swatches use the same colours and must change together with these.
    if (ideal) p.fillRect(bar, QBrush(kIdealBarColour.darker(130), Qt::BDiagPattern));
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(bar);
}

BarLines::BarLines(QPainter& p, const QRectF& area, const QStringList& names, double before,
                   double after, double below) {
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    nameWidth_ = 0;
    for (const QString& name : names) nameWidth_ = std::max(nameWidth_, fm.horizontalAdvance(name));
    nameLeft_ = area.left() + 0.4 * line;
    const double plotLeft = nameLeft_ + nameWidth_ + 0.8 * line + before;
    // The height taken off includes the 2.8 lines above the plot: with below = 3.2, 0.4 of a line
    // stays free under it.
    plot_ = QRectF(plotLeft, area.top() + 2.8 * line, area.right() - after - plotLeft,
                   area.height() - below * line);
    // Needs at least one name; BalanceChart::paint returns before this point when there are none.
    band_ = plot_.height() / static_cast<int>(names.size());
    // Two bars fill at most 0.72 of a band, leaving a gap between lines. With a text line of 16, a
    // band of 60 gives bars of 21.6, and one of 100 is capped at 25.6.
    bar_ = std::min(0.36 * band_, 1.6 * line);
}

void BarLines::paintName(QPainter& p, int line, const QString& name) const {
    p.setPen(Qt::black);
    p.drawText(QRectF(nameLeft_, top(line), nameWidth_, band_), Qt::AlignRight | Qt::AlignVCenter, name);
}

std::array<std::optional<double>, 2> lineValues(const std::vector<std::optional<double>>& ideal,
                                                const std::vector<std::optional<double>>& real,
                                                int line) {
    const auto at = [line](const std::vector<std::optional<double>>& values) {
        return line < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(line)]
                                                       : std::nullopt;
    };
    return {at(ideal), at(real)};
}

}  // namespace ui

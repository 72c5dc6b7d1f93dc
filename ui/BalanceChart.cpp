#include "BalanceChart.h"

#include "study/Study.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

const QColor BalanceChart::kIdealColour(90, 140, 220);
const QColor BalanceChart::kRealColour(200, 40, 40);

namespace {

// The destinations of the heat added, each with its share of one pass.
struct Destination {
    const char* name;
    double (*value)(const study::PassBalance&);
};
const Destination kDestinations[] = {
    {"Полезная работа", [](const study::PassBalance& b) { return b.netWork; }},
    {"Конденсатор", [](const study::PassBalance& b) { return b.rejected; }},
    {"Невязка", [](const study::PassBalance& b) { return b.remainder; }},
};

QString valueText(double v, const QLocale& locale) {
    return QString::fromStdString(study::fixedText(v, 1, 15, locale.decimalPoint().toStdString()));
}

}  // namespace

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    setMinimumHeight(220);
}

BalanceChart::Bars BalanceChart::barsOf(const study::EnergyBalance& balance) {
    Bars bars;
    if (!balance.thermal && !balance.internal) return bars;
    for (const Destination& d : kDestinations) {
        bars.names << QString::fromUtf8(d.name);
        bars.ideal.push_back(balance.thermal ? std::optional(d.value(*balance.thermal)) : std::nullopt);
        bars.real.push_back(balance.internal ? std::optional(d.value(*balance.internal)) : std::nullopt);
    }
    return bars;
}

void BalanceChart::paint(QPainter& p, const QRectF& area, const Bars& bars, const QLocale& locale) {
    p.save();
    p.fillRect(area, Qt::white);
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    const QString title = QStringLiteral("Куда уходит подведенная теплота, кДж на 1 кг пара на входе в ЦВД");
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignHCenter, title);

    // Legend under the title.
    const double legendY = area.top() + 1.3 * line;
    const double box = 0.8 * line;
    const QString names[2] = {QStringLiteral("Идеальный цикл"), QStringLiteral("Действительный цикл")};
    double x = area.left() + area.width() / 2 -
               (2 * box + fm.horizontalAdvance(names[0]) + fm.horizontalAdvance(names[1]) + 3 * line) / 2;
    for (int k = 0; k < 2; ++k) {
        const QRectF swatch(x, legendY + 0.1 * line, box, box);
        p.fillRect(swatch, k == 0 ? kIdealColour.lighter(140) : kRealColour);
        if (k == 0) p.fillRect(swatch, QBrush(kIdealColour.darker(130), Qt::BDiagPattern));
        p.setPen(Qt::black);
        p.drawRect(swatch);
        p.drawText(QPointF(x + box + 0.3 * line, legendY + fm.ascent()), names[k]);
        x += box + 0.3 * line + fm.horizontalAdvance(names[k]) + 2.4 * line;
    }

    const int n = static_cast<int>(bars.names.size());
    if (n == 0) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Баланс не рассчитан"));
        p.restore();
        return;
    }
    double nameWidth = 0;
    for (const QString& name : bars.names) nameWidth = std::max(nameWidth, fm.horizontalAdvance(name));
    double lo = 0, hi = 0;
    for (const auto* values : {&bars.ideal, &bars.real})
        for (const auto& v : *values)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    if (hi <= lo) hi = lo + 1;
    const double valueRoom = fm.horizontalAdvance(valueText(-hi, locale)) + 0.5 * line;
    const double nameLeft = area.left() + 0.4 * line;
    const double plotLeft = nameLeft + nameWidth + 0.8 * line + (lo < 0 ? valueRoom : 0);
    const QRectF plot(plotLeft, area.top() + 2.8 * line, area.right() - valueRoom - plotLeft,
                      area.height() - 3.2 * line);
    const double scale = plot.width() / (hi - lo);
    const double zero = plot.left() - lo * scale;
    const double band = plot.height() / n;
    const double bar = std::min(0.36 * band, 1.6 * line);

    for (int i = 0; i < n; ++i) {
        const double top = plot.top() + i * band;
        p.setPen(Qt::black);
        p.drawText(QRectF(nameLeft, top, nameWidth, band), Qt::AlignRight | Qt::AlignVCenter,
                   bars.names[i]);
        const std::optional<double> values[2] = {
            i < static_cast<int>(bars.ideal.size()) ? bars.ideal[i] : std::nullopt,
            i < static_cast<int>(bars.real.size()) ? bars.real[i] : std::nullopt};
        for (int k = 0; k < 2; ++k) {
            if (!values[k]) continue;
            const double v = *values[k];
            const double y = top + band / 2 - bar + k * bar;
            const QRectF r(std::min(zero, zero + v * scale), y, std::abs(v) * scale, bar);
            p.fillRect(r, k == 0 ? kIdealColour.lighter(140) : kRealColour);
            if (k == 0) p.fillRect(r, QBrush(kIdealColour.darker(130), Qt::BDiagPattern));
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(r);
            const QString text = valueText(v, locale);
            const double w = fm.horizontalAdvance(text);
            const double tx = v >= 0 ? r.right() + 0.25 * line : r.left() - 0.25 * line - w;
            p.drawText(QRectF(tx, y, w + 1, bar), Qt::AlignVCenter, text);
        }
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(QPointF(zero, plot.top()), QPointF(zero, plot.bottom()));
    p.restore();
}

void BalanceChart::setBars(Bars bars) {
    bars_ = std::move(bars);
    update();
}

void BalanceChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    paint(p, QRectF(rect()), bars_, QLocale::system());
}

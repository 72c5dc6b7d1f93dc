#include "ExergyChart.h"

#include "BalanceChart.h"
#include "study/ExergyTable.h"
#include "study/Study.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Below half the shown hundredth a process destroys nothing worth a bar.
constexpr double kNothing = 0.005;  // kJ/kg

QString valueText(double v, const QLocale& locale) {
    return QString::fromStdString(study::fixedText(v, 1, 15, locale.decimalPoint().toStdString()));
}

const study::ExergyLine* lineNamed(const study::PassExergy& e, const std::string& name) {
    for (const study::ExergyLine& l : e.lines)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace

ExergyChart::ExergyChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExergyChart"));
    setMinimumHeight(220);
}

ExergyChart::Bars ExergyChart::barsOf(const study::ExergyAnalysis& exergy) {
    Bars bars;
    // Both passes of a scheme have the same processes; either names them.
    const study::PassExergy* named = exergy.thermal    ? &*exergy.thermal
                                     : exergy.internal ? &*exergy.internal
                                                       : nullptr;
    if (!named) return bars;
    const auto valueIn = [](const std::optional<study::PassExergy>& pass, const std::string& name) {
        std::optional<double> v;
        if (pass)
            if (const study::ExergyLine* l = lineNamed(*pass, name)) v = l->value;
        return v;
    };
    const auto add = [&](const study::ExergyLine& l) {
        bars.names << QString::fromStdString(l.name);
        bars.ideal.push_back(valueIn(exergy.thermal, l.name));
        bars.real.push_back(valueIn(exergy.internal, l.name));
    };
    for (const study::ExergyLine& l : named->lines) {
        if (!study::isDestruction(l.kind)) continue;
        const double most = std::max(std::abs(valueIn(exergy.thermal, l.name).value_or(0)),
                                     std::abs(valueIn(exergy.internal, l.name).value_or(0)));
        if (most >= kNothing) add(l);
    }
    if (exergy.thermal) {
        bars.idealCondenser = exergy.thermal->condenser;
        bars.idealSupplied = exergy.thermal->supplied;
    }
    if (exergy.internal) {
        bars.realCondenser = exergy.internal->condenser;
        bars.realSupplied = exergy.internal->supplied;
    }
    return bars;
}

void ExergyChart::paint(QPainter& p, const QRectF& area, const Bars& bars, const QLocale& locale) {
    p.save();
    p.fillRect(area, Qt::white);
    const QFontMetricsF fm(p.font());
    const double line = fm.height();
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignHCenter,
               QStringLiteral("Где теряется работоспособность, кДж на 1 кг свежего пара"));

    const QColor ideal = BalanceChart::kIdealColour, real = BalanceChart::kRealColour;
    const double legendY = area.top() + 1.3 * line;
    const double box = 0.8 * line;
    const QString names[2] = {QStringLiteral("Идеальный цикл"), QStringLiteral("Действительный цикл")};
    double x = area.left() + area.width() / 2 -
               (2 * box + fm.horizontalAdvance(names[0]) + fm.horizontalAdvance(names[1]) + 3 * line) / 2;
    for (int k = 0; k < 2; ++k) {
        const QRectF swatch(x, legendY + 0.1 * line, box, box);
        p.fillRect(swatch, k == 0 ? ideal.lighter(140) : real);
        if (k == 0) p.fillRect(swatch, QBrush(ideal.darker(130), Qt::BDiagPattern));
        p.setPen(Qt::black);
        p.drawRect(swatch);
        p.drawText(QPointF(x + box + 0.3 * line, legendY + fm.ascent()), names[k]);
        x += box + 0.3 * line + fm.horizontalAdvance(names[k]) + 2.4 * line;
    }

    const int n = static_cast<int>(bars.names.size());
    if (n == 0) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Эксергия не рассчитана"));
        p.restore();
        return;
    }
    double nameWidth = 0;
    for (const QString& name : bars.names) nameWidth = std::max(nameWidth, fm.horizontalAdvance(name));
    double hi = 0;
    for (const auto* values : {&bars.ideal, &bars.real})
        for (const auto& v : *values)
            if (v) hi = std::max(hi, *v);
    if (hi <= 0) hi = 1;
    const double valueRoom = fm.horizontalAdvance(valueText(hi, locale)) + 0.5 * line;
    const double nameLeft = area.left() + 0.4 * line;
    const double plotLeft = nameLeft + nameWidth + 0.8 * line;
    // The last line of the area tells the condenser's share.
    const QRectF plot(plotLeft, area.top() + 2.8 * line, area.right() - valueRoom - plotLeft,
                      area.height() - 4.4 * line);
    const double band = plot.height() / n;
    const double bar = std::min(0.36 * band, 1.6 * line);
    const double scale = plot.width() / hi;
    // Where two bars leave no room for two values, the real cycle's speaks.
    const bool bothValues = 2 * bar >= 1.6 * line;

    for (int i = 0; i < n; ++i) {
        const double top = plot.top() + i * band;
        p.setPen(Qt::black);
        p.drawText(QRectF(nameLeft, top, nameWidth, band), Qt::AlignRight | Qt::AlignVCenter,
                   bars.names[i]);
        const std::optional<double> values[2] = {
            i < static_cast<int>(bars.ideal.size()) ? bars.ideal[i] : std::nullopt,
            i < static_cast<int>(bars.real.size()) ? bars.real[i] : std::nullopt};
        double right = plot.left();
        for (int k = 0; k < 2; ++k) {
            if (!values[k]) continue;
            const double v = std::max(0.0, *values[k]);
            const double y = top + band / 2 - bar + k * bar;
            const QRectF r(plot.left(), y, v * scale, bar);
            p.fillRect(r, k == 0 ? ideal.lighter(140) : real);
            if (k == 0) p.fillRect(r, QBrush(ideal.darker(130), Qt::BDiagPattern));
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(r);
            right = std::max(right, r.right());
            if (bothValues) {
                const QString text = valueText(*values[k], locale);
                p.drawText(QRectF(r.right() + 0.25 * line, y, fm.horizontalAdvance(text) + 1, bar),
                           Qt::AlignVCenter, text);
            }
        }
        if (!bothValues && values[1]) {
            const QString text = valueText(*values[1], locale);
            p.drawText(QRectF(right + 0.25 * line, top, fm.horizontalAdvance(text) + 1, band),
                       Qt::AlignVCenter, text);
        }
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));

    // Ideal / real, as the legend orders them.
    const auto pair = [&](std::optional<double> ideal, std::optional<double> real) {
        const auto text = [&](std::optional<double> v) { return v ? valueText(*v, locale) : QStringLiteral("—"); };
        return text(ideal) + QStringLiteral(" / ") + text(real);
    };
    const auto percent = [](std::optional<double> carried, std::optional<double> supplied) {
        return carried && supplied ? std::optional<double>(100 * *carried / *supplied) : std::nullopt;
    };
    const QString condenser =
        QStringLiteral("В конденсаторе отведено ") + pair(bars.idealCondenser, bars.realCondenser) +
        QStringLiteral(" кДж/кг — ") +
        pair(percent(bars.idealCondenser, bars.idealSupplied), percent(bars.realCondenser, bars.realSupplied)) +
        QStringLiteral(" % подведенной");
    p.drawText(QRectF(area.left(), area.bottom() - 1.3 * line, area.width(), line), Qt::AlignHCenter,
               fm.elidedText(condenser, Qt::ElideRight, area.width()));
    p.restore();
}

void ExergyChart::setBars(Bars bars) {
    bars_ = std::move(bars);
    update();
}

void ExergyChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    paint(p, QRectF(rect()), bars_, QLocale::system());
}

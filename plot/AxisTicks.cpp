/*
 * Works out a value axis's range, tick positions and tick labels in three functions that keep no
 * state.
 */
#include "AxisTicks.h"

#include <algorithm>
#include <cmath>

namespace ui {

AxisRange widenedRange(double lo, double hi) {
    if (lo < hi) return {lo, hi};
    // The magnitude keeps min below max for negatives: -50 gives -50.5..-49.5.
    const double half = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.01;
    return {lo - half, lo + half};
}

std::vector<double> niceTicks(double min, double max, int wanted, double finest) {
    std::vector<double> ticks;
    if (!(max > min) || wanted < 1) return ticks;
    const double rough = (max - min) / wanted;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    // Stands when 1, 2 and 5 are all too small: 0..37 with 5 wanted gives rough 7.4 and step 10,
    // so ticks 0, 10, 20, 30.
    double step = decade * 10.0;
    for (double m : {1.0, 2.0, 5.0}) {
        if (decade * m >= rough) {
            step = decade * m;
            break;
        }
    }
    step = std::max(step, finest);
    // Ticks are multiples of the step, computed from their index so that
    // rounding does not accumulate along the axis.
    const double first = std::ceil(min / step - 1e-9);
    // The small tolerance keeps a tick at the range's end when the division rounds just past a
    // whole number.
    const double last = std::floor(max / step + 1e-9);
    for (double k = first; k <= last; k += 1.0) ticks.push_back(k * step);
    return ticks;
}

QString tickText(double value, int maxDecimals, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'f', maxDecimals);
    const QString point = plain.decimalPoint();
    if (maxDecimals > 0 && text.contains(point)) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
    }
    // A small negative rounds to this: -0.001 with two decimals is trimmed from "-0.00" to "-0".
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return text;
}

}  // namespace ui

// Tick positions and tick texts of the chart's value axes.
#pragma once

#include <QLocale>
#include <QString>

#include <vector>

namespace ui {

struct AxisRange {
    double min = 0;
    double max = 1;
};

// The range of values lo..hi as an axis shows it: when both are equal the
// axis would have no width, so it is widened to 1 % of the value on either
// side (to ±1 around zero).
AxisRange widenedRange(double lo, double hi);

// Round tick values (1, 2 or 5 times a power of ten apart) inside min..max,
// about `wanted` of them; never closer than `finest`, so that no two ticks
// share a text written with the axis's decimals.
std::vector<double> niceTicks(double min, double max, int wanted, double finest);

// The value with at most `maxDecimals` decimals and no trailing zeros, at
// least one digit before the separator, the locale's decimal separator and no
// digit grouping: 0.5 → "0,5", 41.25 → "41,25", 40 → "40".
QString tickText(double value, int maxDecimals, const QLocale& locale);

}  // namespace ui

// What every chart of the windows draws alike: the ground and the axes.
#pragma once

#include <QColor>
#include <QString>

class QAbstractAxis;

namespace ui {

// The ground of a chart and of its plot area (colour value 16770790).
inline constexpr QColor kChartBackground{230, 230, 255};

// An axis titled in 15-pixel Arial, labelled in 13, black on a grey-blue grid.
void styleAxis(QAbstractAxis& axis, const QString& title);

}  // namespace ui

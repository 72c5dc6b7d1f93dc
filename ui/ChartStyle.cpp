/*
 * Gives a chart axis one look by setting its title, fonts and colours directly, replacing what it
 * had before.
 */
#include "ChartStyle.h"

#include "Fonts.h"

#include <QAbstractAxis>

namespace ui {

void styleAxis(QAbstractAxis& axis, const QString& title) {
    axis.setTitleText(title);
    axis.setTitleFont(arial(15));
    axis.setTitleBrush(Qt::black);
    axis.setLabelsFont(arial(13));
    axis.setLabelsBrush(Qt::black);
    axis.setLinePenColor(Qt::black);
    axis.setGridLineColor(QColor(160, 160, 200));
}

}  // namespace ui

// The windows' fonts, sized in pixels so that the fixed layouts stay as
// drawn whatever the screen's dots per inch.
#pragma once

#include <QFont>

namespace ui {

QFont pixelFont(QFont font, int pixels, bool bold = false);
// The windows' Arial.
QFont arial(int pixels, bool bold = false);

}  // namespace ui

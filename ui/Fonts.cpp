/*
 * Copies a font and sets its pixel size and weight; arial starts from Arial.
 */
#include "Fonts.h"

namespace ui {

QFont pixelFont(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont arial(int pixels, bool bold) { return pixelFont(QFont(QStringLiteral("Arial")), pixels, bold); }

}  // namespace ui

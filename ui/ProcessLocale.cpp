/*
 * Resets the numeric category alone; the other locale categories stay unchanged.
 */
#include "ProcessLocale.h"

#include <clocale>

namespace ui {

void keepCNumbersInCLibrary() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace ui

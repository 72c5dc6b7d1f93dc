#include "LocaleSeparator.h"

#include <clocale>
#include <string>

#include <langinfo.h>

namespace cli {

// The numeric category alone is taken from the environment: another category
// that names a locale not installed would make setlocale(LC_ALL, "") refuse
// the whole locale and hide the separator. It is taken only for the moment
// of reading it; everything else the program does stays in the locale it was
// in (C, so every number it writes by itself has a full stop).
std::string localeDecimalSeparator() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string before = current != nullptr ? current : "C";
    if (std::setlocale(LC_NUMERIC, "") == nullptr) return ".";  // not installed: C's
    std::string point = ::nl_langinfo(RADIXCHAR);
    std::setlocale(LC_NUMERIC, before.c_str());
    return point.empty() ? "." : point;
}

}  // namespace cli

#include "LocaleSeparator.h"

#include <langinfo.h>
#include <locale.h>

namespace cli {

// The numeric category alone is asked for, and as a locale object of its own:
// the program's global locale stays C (every number it writes has a full
// stop unless told otherwise), and a category other than the numeric one that
// names a locale not installed does not hide the separator, as it would if the
// whole locale were taken with setlocale(LC_ALL, "").
std::string localeDecimalSeparator() {
    locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{}) return ".";  // a locale that is not installed: C's
    std::string point = ::nl_langinfo_l(RADIXCHAR, numeric);
    ::freelocale(numeric);
    return point.empty() ? "." : point;
}

}  // namespace cli

#pragma once

#include <string>

namespace cli {

// The decimal separator of the user's locale, UTF-8 in a UTF-8 locale: the
// numeric category that LC_ALL, LC_NUMERIC or LANG (the first one set) names,
// read from the C library's locale data; a full stop where that locale is not
// installed.
std::string localeDecimalSeparator();

}  // namespace cli

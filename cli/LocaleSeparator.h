#pragma once

#include <string>

namespace cli {

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), UTF-8.
std::string localeDecimalSeparator();

}  // namespace cli

// The state points of one variant in the console's three formats.
#pragma once

#include "cycles/Tabl1.h"

#include <string>

namespace cli {

// Two blocks, the ideal cycle's points then the real one's, each under its
// title, in aligned columns with the locale's separator.
void printPointsText(const tabl1::StatePointLog& log, const std::string& sep);
// One table: the pass, then the point's columns, separated by semicolons.
void printPointsCsv(const tabl1::StatePointLog& log, const std::string& sep);
// {"thermal": [...], "internal": [...]}, each point {"name", "p", "t", "h",
// "s", "x", "flow"} with 17 significant digits; null where a value is absent
// (x of a single-phase state).
std::string pointsJson(const tabl1::StatePointLog& log, const std::string& indent);

}  // namespace cli

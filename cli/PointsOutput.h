// The state points of one variant in the console's text and csv (its json is
// the study's answer, console/StudyAnswer.h).
#pragma once

#include "cycles/Tabl1.h"

#include <string>

namespace cli {

// Two blocks, the ideal cycle's points then the real one's, each under its
// title, in aligned columns with the locale's separator.
void printPointsText(const tabl1::StatePointLog& log, const std::string& sep);
// One table: the pass, then the point's columns, separated by semicolons.
void printPointsCsv(const tabl1::StatePointLog& log, const std::string& sep);

}  // namespace cli

// The answer of a study as terba-cli writes it: JSON that a person can read
// too, each row of the table, each series, each state point and each line
// of a balance on a line of its own, numbers with 17 significant digits.
#pragma once

#include "StudyAnswer.h"

#include <string>

namespace answer {

// %.17g with a full stop, whatever the locale.
std::string number17(double x);
// A JSON string literal, quotes included; a byte that is no UTF-8 becomes
// U+FFFD.
std::string jsonString(const std::string& text);
// The whole answer, ending in a line break.
std::string answerText(const Json& answer);

}  // namespace answer

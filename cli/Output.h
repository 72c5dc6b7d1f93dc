// Small text helpers of the console tool.
#pragma once

#include "base/Failure.h"

#include <string>

namespace cli {

// A call that cannot be made as written (an unknown name or option, wrong
// arguments): the console shows it with its usage and exits 64.
class UsageError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// %.17g with a full stop, whatever the locale.
std::string number17(double x);
// The text as one line: line breaks become blanks.
std::string oneLine(std::string text);
// A JSON string literal, quotes included.
std::string jsonString(const std::string& text);
// Width of a UTF-8 text in characters.
std::size_t displayWidth(const std::string& text);

}  // namespace cli

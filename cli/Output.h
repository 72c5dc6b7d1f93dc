// Small text helpers of the console tool.
#pragma once

#include <string>

namespace cli {

// %.17g with a full stop, whatever the locale.
std::string number17(double x);
// The text as one line: line breaks become blanks.
std::string oneLine(std::string text);
// A JSON string literal, quotes included.
std::string jsonString(const std::string& text);
// Width of a UTF-8 text in characters.
std::size_t displayWidth(const std::string& text);

}  // namespace cli

// Small text helpers of the console tool.
#pragma once

#include "console/AnswerText.h"
#include "console/UsageError.h"

#include <string>
#include <vector>

namespace cli {

// %.17g with a full stop, whatever the locale; a JSON string literal.
using answer::jsonString;
using answer::number17;
// The text as one line: line breaks become blanks.
std::string oneLine(std::string text);
// Width of a UTF-8 text in characters.
std::size_t displayWidth(const std::string& text);

// Prints rows of cells in columns two blanks apart, each as wide as its
// widest cell. Numbers stand right-aligned; a first column of names, when
// asked for, stands left-aligned (without trailing blanks at a line's end).
enum class FirstColumn { Numbers, Names };
void printAligned(const std::vector<std::vector<std::string>>& rows, FirstColumn first);

}  // namespace cli

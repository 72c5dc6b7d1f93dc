// The list of a group's students: one name a line, in UTF-8 or in
// Windows-1251 (what a spreadsheet of the dean's office saves as text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assign {

// The names in UTF-8, blanks at the ends and empty lines dropped. Text that
// is not UTF-8 is read as Windows-1251.
std::vector<std::string> readStudentNames(std::string_view bytes);

bool isUtf8(std::string_view bytes);
std::string fromWindows1251(std::string_view bytes);

}  // namespace assign

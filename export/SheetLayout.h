// How the exported sheet stands on the screen and on paper, beside its
// cells: its name, the width of every column of the table, the header row
// that stays in view and is printed on every page, and the page.
#pragma once

#include "SheetModel.h"

#include <map>
#include <string>

namespace exportx {

struct SheetLayout {
    std::string name;                   // the sheet's tab
    std::map<int, double> columnWidths;  // column (1 = A) → width in characters
    int headerRow = 0;                  // 1-based; 0: the sheet has no table
    bool landscape = true;
    int pagesWide = 1;  // the whole width on one page, as many pages down as it takes
};

inline constexpr const char* kSheetName = "Результаты";

// The text a cell shows: a text as it is, a number with its decimals, the
// way the number format shows it (with a full stop; its width is the same).
std::string shownText(const CellValue& value);

// The layout of a played sheet. A column is as wide as the longest text of
// its table cells needs; a text that stands alone in its row (the title,
// the cycle's name, the argument's text) runs on over the empty cells to
// its right and widens nothing. The header row is the table's first row:
// the first that holds two or more values side by side.
SheetLayout sheetLayout(const SheetModel& sheet);

}  // namespace exportx

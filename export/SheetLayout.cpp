#include "SheetLayout.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <variant>

namespace exportx {

namespace {

bool holdsValue(const SheetCell* c) { return c && !std::holds_alternative<std::monostate>(c->value); }

// Characters, not bytes: the sheet's texts are UTF-8.
int characters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

// A column's width in characters: its longest text, a character more for a
// bold one, and a little room on either side, never narrower than a new
// sheet's column.
constexpr double kPadding = 1.5;
constexpr double kDefaultWidth = 8.43;

}  // namespace

std::string shownText(const CellValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    const auto* n = std::get_if<Number>(&value);
    if (!n) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, n->scientific ? "%.*E" : "%.*f", n->decimals, n->value);
    return buf;
}

SheetLayout sheetLayout(const SheetModel& sheet) {
    SheetLayout layout;
    layout.name = kSheetName;
    std::map<int, int> longest;
    std::set<int> rows;
    for (const auto& [ref, cell] : sheet.cells()) {
        if (!holdsValue(&cell)) continue;
        const bool alone = !holdsValue(sheet.cell(ref.row, ref.column - 1)) &&
                           !holdsValue(sheet.cell(ref.row, ref.column + 1));
        if (alone) continue;
        if (layout.headerRow == 0) layout.headerRow = ref.row;
        const int width = characters(shownText(cell.value)) + (cell.format.bold ? 1 : 0);
        longest[ref.column] = std::max(longest[ref.column], width);
    }
    for (const auto& [column, width] : longest)
        layout.columnWidths[column] = std::max(kDefaultWidth, width + kPadding);
    return layout;
}

}  // namespace exportx

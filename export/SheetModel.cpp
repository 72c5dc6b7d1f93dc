/*
 * Applies export operations one by one to a sparse map of cells. Addresses are parsed into ranges
 * with ordered corners; formats spread over such a range, while a value goes straight to one cell
 * and leaves the selection where it was. The workbook flag, the cells and the selection carry over
 * between operations, so AddWorkbook has to come before any operation that touches the sheet, and
 * a second one starts from an empty sheet.
 */
#include "SheetModel.h"

#include <cctype>
#include <stdexcept>
#include <utility>

namespace exportx {

namespace {

// The largest sheet the spreadsheet formats know: 1048576 rows, kMaxColumn
// columns.
constexpr int kMaxRow = 1048576;

// Letters count in base 26 with A as 1: "AB12" gives 1*26 + 2 = 28, so row 12, column 28. `whole`
// serves only the error text, which then shows the full range when one half is bad.
CellRef parseCell(std::string_view text, std::string_view whole) {
    auto bad = [&] { return std::invalid_argument("bad cell address \"" + std::string(whole) + "\""); };
    std::size_t i = 0;
    long column = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        // Tested after each letter, so a long run of letters throws before `column` can overflow.
        if (column > kMaxColumn) throw bad();
        ++i;
    }
    if (i == 0 || i == text.size()) throw bad();
    long row = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) throw bad();
        row = row * 10 + (text[i] - '0');
        if (row > kMaxRow) throw bad();
    }
    // "A0" gets through the digit loop and is refused here.
    if (row < 1) throw bad();
    return {static_cast<int>(row), static_cast<int>(column)};
}

}  // namespace

RangeRef parseRange(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos) {
        const CellRef c = parseCell(address, address);
        return {c, c};
    }
    CellRef a = parseCell(address.substr(0, colon), address);
    CellRef b = parseCell(address.substr(colon + 1), address);
    // A range may be named from any two opposite corners.
    if (a.row > b.row) std::swap(a.row, b.row);
    // Rows and columns are ordered separately, so "P3:C18" becomes C3:P18.
    if (a.column > b.column) std::swap(a.column, b.column);
    return {a, b};
}

template <class F>
void SheetModel::forEachCell(const Operation& op, F&& f) {
    // Any target but Selection reads `range`, and an empty one throws. Indexing the map below
    // creates missing cells, so an empty cell that is formatted gets an entry without a value.
    const RangeRef range = op.target == Target::Selection ? selection_ : parseRange(op.range);
    for (int r = range.first.row; r <= range.last.row; ++r)
        for (int c = range.first.column; c <= range.last.column; ++c) f(cells_[CellRef{r, c}]);
}

void SheetModel::play(const Operation& op) {
    switch (op.kind) {
    case OpKind::CreateApplication:
    case OpKind::ShowApplication:
    case OpKind::ReleaseApplication: return;
    case OpKind::AddWorkbook:
        hasWorkbook_ = true;
        cells_.clear();
        selection_ = {};
        return;
    default: break;
    }
    if (!hasWorkbook_) throw std::logic_error("sheet operation without a workbook: " + describe(op));

    switch (op.kind) {
    case OpKind::Select: selection_ = parseRange(op.range); break;
    case OpKind::SetHorizontalAlignment:
        forEachCell(op, [&](SheetCell& c) { c.format.horizontalAlignment = static_cast<int>(op.value); });
        break;
    case OpKind::SetFontColor:
        forEachCell(op, [&](SheetCell& c) { c.format.fontColor = op.value; });
        break;
    case OpKind::SetBold:
        forEachCell(op, [&](SheetCell& c) { c.format.bold = op.value != 0; });
        break;
    case OpKind::SetFontSize:
        forEachCell(op, [&](SheetCell& c) { c.format.fontSize = static_cast<int>(op.value); });
        break;
    case OpKind::SetFillColor:
        forEachCell(op, [&](SheetCell& c) { c.format.fillColor = op.value; });
        break;
    case OpKind::WriteCell:
        // Checked before the map is indexed, so a refused write leaves no entry behind.
        if (op.row < 1 || op.row > kMaxRow || op.column < 1 || op.column > kMaxColumn)
            throw std::invalid_argument("cell outside the sheet: " + describe(op));
        cells_[CellRef{op.row, op.column}].value = op.cell;
        break;
    default: break;
    }
}

void SheetModel::play(const std::vector<Operation>& ops) {
    // If one operation throws, those before it stay applied.
    for (const Operation& op : ops) play(op);
}

const SheetCell* SheetModel::cell(int row, int column) const {
    // A lookup adds no cell, and a position off the sheet, such as column 0, simply gives nullptr.
    const auto it = cells_.find(CellRef{row, column});
    return it == cells_.end() ? nullptr : &it->second;
}

const SheetCell* SheetModel::cell(std::string_view address) const {
    const RangeRef r = parseRange(address);
    return cell(r.first.row, r.first.column);
}

}  // namespace exportx

// A sheet that the export's operations are played against, the way a
// spreadsheet application applies them: a format set on the selection lands
// on the cells selected at that moment, a later format adds to the earlier
// ones, and writing a value leaves a cell's format alone.
#pragma once

#include "Operations.h"

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exportx {

struct CellRef {
    int row = 1, column = 1;  // both counted from 1
    auto operator<=>(const CellRef&) const = default;
};

struct RangeRef {
    CellRef first, last;  // top left, bottom right
    bool operator==(const RangeRef&) const = default;
};

// "C3:P18" or "E1", letters in either case; throws std::invalid_argument.
RangeRef parseRange(std::string_view address);

struct CellFormat {
    bool bold = false;
    std::optional<int> fontSize;
    std::optional<long> fontColor;  // colour numbers, red + 256·green + 65536·blue
    std::optional<long> fillColor;
    std::optional<int> horizontalAlignment;
    auto operator<=>(const CellFormat&) const = default;
};

struct SheetCell {
    CellValue value;
    CellFormat format;
};

class SheetModel {
public:
    // Plays one operation. Throws std::logic_error for a sheet operation
    // before any workbook was added, std::invalid_argument for a bad range.
    void play(const Operation& op);
    void play(const std::vector<Operation>& ops);

    // Every cell that holds a value or a format, in row-major order.
    const std::map<CellRef, SheetCell>& cells() const { return cells_; }
    // The cell, or nullptr for one that was never touched.
    const SheetCell* cell(int row, int column) const;
    const SheetCell* cell(std::string_view address) const;
    RangeRef selection() const { return selection_; }

private:
    template <class F>
    void forEachCell(const Operation& op, F&& f);

    bool hasWorkbook_ = false;
    std::map<CellRef, SheetCell> cells_;
    RangeRef selection_;  // a new sheet has A1 selected
};

}  // namespace exportx

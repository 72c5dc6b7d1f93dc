// The spreadsheet export as an ordered list of automation operations.
//
// The export never talks to a spreadsheet itself: it produces the operations
// a spreadsheet application would be driven with, in order, and a player
// (SheetModel.h, Workbook.h) plays them. Formats set on the selection land on
// whatever is selected when the operation is played, so the order matters and
// is part of the result.
#pragma once

#include "study/Study.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace exportx {

// Colour numbers as the spreadsheet takes them: red + 256·green + 65536·blue.
inline constexpr long kRed = 255;
inline constexpr long kBlue = 16711680;
inline constexpr long kYellow = 65535;
inline constexpr long kCyan = 16776960;
inline constexpr long kCentred = 3;  // horizontal alignment code

enum class OpKind {
    CreateApplication,
    AddWorkbook,  // a new workbook; its first sheet becomes the active sheet
    ShowApplication,
    Select,  // `range` becomes the selection
    SetHorizontalAlignment,
    SetFontColor,
    SetBold,
    SetFontSize,
    SetFillColor,
    WriteCell,  // `row`, `column` receive `cell`
    ReleaseApplication,
};

// Where a format operation lands.
enum class Target {
    None,       // not a format operation
    Selection,  // whatever is selected when the operation is played
    Range,      // the range named in `range`
};

// A value cell: the number that the cell text reads, shown with exactly
// `decimals` digits after the separator, in scientific form when the text is.
struct Number {
    double value = 0;
    int decimals = 0;
    bool scientific = false;
    bool operator==(const Number&) const = default;
};

// What a cell receives: nothing (a value that was not computed), a text, or
// a number.
using CellValue = std::variant<std::monostate, std::string, Number>;

struct Operation {
    OpKind kind{};
    Target target = Target::None;
    std::string range{};  // "C3:P18": of Select, and of a format on Target::Range
    long value = 0;     // alignment code, colour number, font size, 1 for bold
    int row = 0, column = 0;  // of WriteCell, both counted from 1
    CellValue cell{};
    bool operator==(const Operation&) const = default;
};

// One line per operation, for messages and test output.
std::string describe(const Operation& op);
std::ostream& operator<<(std::ostream& os, const Operation& op);
void PrintTo(const Operation& op, std::ostream* os);

// The widest sheet the spreadsheet formats know: columns A to XFD.
inline constexpr int kMaxColumn = 16384;
// 1 → "A", 26 → "Z", 27 → "AA"; std::out_of_range outside 1..kMaxColumn.
std::string columnName(int column);

// The sheet's texts.
extern const char* const kTitle;  // E1
// Header of sheet column 3 (C, the variant number) and of the result
// columns after it, one a column (D, E, …).
const char* sheetHeader(int column);
// C21 for an ArgumentKind of the catalogue; nullptr for any other code.
const char* argumentText(int argumentKind);
// The argument's column of the table ("D3:D18" for ArgumentKind 1); empty for
// a code without a row.
std::optional<std::string> argumentColumnRange(int argumentKind);
// C20 for a SchemeKind of the catalogue; nullptr for any other code.
const char* cycleName(int schemeKind);

// The value cell of result column 1..13 in variant v: the number that the
// window's cell text reads, with the column's decimals; nothing when the value
// was not computed.
CellValue valueCell(const study::StudyResult& result, int column, int v);

// Every operation of one export of `result` (variants 1..nvar) under the
// current argument and scheme codes. Codes without a column, text or name
// simply add nothing at their step. Throws std::invalid_argument for an nvar
// outside 1..25, which no series could hold.
std::vector<Operation> exportOperations(const study::StudyResult& result, int nvar,
                                        int argumentKind, int schemeKind);

}  // namespace exportx

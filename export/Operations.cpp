#include "Operations.h"

#include "cycles/Schemes.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace exportx {

const char* const kTitle =
    " РЕЗУЛЬТАТЫ РАСЧЕТА ТЕПЛОВОЙ ЭКОНОМИЧНОСТИ ЦИКЛА ПАРОТУРБИННОЙ УСТАНОВКИ";

namespace {

// The table: the headers in row 3, variant v in row 3 + v, the variant
// number in column C and result column c in column C + c; the variants the
// window's table shows are the ones framed. The labels stand below it.
constexpr int kHeaderRow = 3;
constexpr int kNumberColumn = 3;
constexpr int kLastRow = kHeaderRow + study::kTableVariants;
constexpr int kLastColumn = kNumberColumn + study::kResultColumns;
constexpr int kCycleRow = 20, kArgumentRow = 21;
constexpr int kLabelsLastColumn = 7;  // G: the labels run on over the cells beside them
// The title's row, which stays as wide as it is drawn whatever the table.
constexpr const char* kTitleRange = "A1:N1";
// The blue of the variant numbers runs on far below them, so the labels are
// blue too.
constexpr int kBlueLastRow = 118;

std::string address(int row, int column) { return columnName(column) + std::to_string(row); }
std::string range(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return address(firstRow, firstColumn) + ":" + address(lastRow, lastColumn);
}
// Whole table columns, the header row included.
std::string tableColumns(int first, int last) { return range(kHeaderRow, first, kLastRow, last); }

class Builder {
public:
    void plain(OpKind kind) { ops_.push_back({.kind = kind}); }
    void select(std::string range) { ops_.push_back({.kind = OpKind::Select, .range = std::move(range)}); }
    void onSelection(OpKind kind, long value) {
        ops_.push_back({.kind = kind, .target = Target::Selection, .value = value});
    }
    void onRange(OpKind kind, std::string range, long value) {
        ops_.push_back(
            {.kind = kind, .target = Target::Range, .range = std::move(range), .value = value});
    }
    void write(int row, int column, CellValue cell) {
        ops_.push_back(
            {.kind = OpKind::WriteCell, .row = row, .column = column, .cell = std::move(cell)});
    }
    std::vector<Operation> take() { return std::move(ops_); }

private:
    std::vector<Operation> ops_;
};

// Guards both argument lookups, so for any code the text and the range are either both there or
// both null.
bool known(int argumentKind) { return argumentKind >= 1 && argumentKind <= study::kArguments; }

const char* kindName(OpKind kind) {
    switch (kind) {
    case OpKind::CreateApplication: return "CreateApplication";
    case OpKind::AddWorkbook: return "AddWorkbook";
    case OpKind::ShowApplication: return "Visible := true";
    case OpKind::Select: return "Select";
    case OpKind::SetHorizontalAlignment: return "HorizontalAlignment";
    case OpKind::SetFontColor: return "Font.Color";
    case OpKind::SetBold: return "Font.Bold";
    case OpKind::SetFontSize: return "Font.Size";
    case OpKind::SetFillColor: return "Interior.Color";
    case OpKind::WriteCell: return "Cells";
    case OpKind::ReleaseApplication: return "Release";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace

std::string columnName(int column) {
    if (column < 1 || column > kMaxColumn) throw std::out_of_range("column number");
    std::string name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

const char* sheetHeader(int column) {
    if (column < kNumberColumn || column > kLastColumn) throw std::out_of_range("sheet header column");
    return column == kNumberColumn ? study::kVariantHeader
                                   : study::columnFormat(column - kNumberColumn).sheetHeader;
}

const char* argumentText(int argumentKind) {
    return known(argumentKind) ? study::argumentInfo(argumentKind).sheetText : nullptr;
}

std::optional<std::string> argumentColumnRange(int argumentKind) {
    if (!known(argumentKind)) return std::nullopt;
    // Result column k shows the input series of ArgumentKind k.
    const int column = kNumberColumn + argumentKind;
    return tableColumns(column, column);
}

const char* cycleName(int schemeKind) {
    const tabl1::SchemeInfo* s = tabl1::findScheme(schemeKind);
    return s ? s->cycleName : nullptr;
}

CellValue valueCell(const study::StudyResult& result, int column, int v) {
    // The number is read back from the window's own text (with a full stop,
    // whatever the locale), so the sheet shows what the table shows and a
    // student sorting or plotting it works with the same rounded values.
    const std::string text = study::cellText(result, column, v, ".");
    if (text.empty()) return std::monostate{};
    Number n;
    const auto exponent = text.find_first_of("eE");
    n.scientific = exponent != std::string::npos;
    if (n.scientific) {
        const auto point = text.find('.');
        n.decimals = point == std::string::npos ? 0 : static_cast<int>(exponent - point - 1);
    } else {
        n.decimals = study::columnFormat(column).D;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, n.value);
    if (ec == std::errc{} && end == last) return n;
    // A value next to the largest double may round up past it ("1.798E+308"):
    // the cell gets the value the run stored, which its format shows as the
    // same text.
    if (const std::optional<double> stored = study::columnValue(result, column, v)) {
        n.value = *stored;
        return n;
    }
    return text;
}

std::vector<Operation> exportOperations(const study::StudyResult& result, int nvar,
                                        int argumentKind, int schemeKind) {
    if (nvar < 1 || nvar > study::kMaxVariants)
        throw std::invalid_argument("variant count " + std::to_string(nvar) +
                                    " outside 1.." + std::to_string(study::kMaxVariants));
    Builder b;
    b.plain(OpKind::CreateApplication);
    b.plain(OpKind::AddWorkbook);
    b.plain(OpKind::ShowApplication);

    b.select(tableColumns(kNumberColumn, kLastColumn));
    b.onSelection(OpKind::SetHorizontalAlignment, kCentred);

    b.onRange(OpKind::SetFontColor, kTitleRange, kRed);

    b.select(kTitleRange);
    b.onSelection(OpKind::SetBold, 1);
    b.onSelection(OpKind::SetFontSize, 10);

    const std::string headers = range(kHeaderRow, kNumberColumn, kHeaderRow, kLastColumn);
    b.select(headers);
    b.onSelection(OpKind::SetBold, 1);
    b.onRange(OpKind::SetFontColor, headers, kBlue);

    b.select(range(kHeaderRow + 1, kNumberColumn, kLastRow, kNumberColumn));
    b.onSelection(OpKind::SetBold, 1);
    b.onRange(OpKind::SetFontColor, range(kHeaderRow + 1, kNumberColumn, kBlueLastRow, kNumberColumn),
              kBlue);

    b.select(range(kCycleRow, kNumberColumn, kArgumentRow, kLabelsLastColumn));
    b.onSelection(OpKind::SetBold, 1);

    b.onRange(OpKind::SetFillColor, tableColumns(kNumberColumn + study::kFirstOutputColumn, kLastColumn),
              kYellow);

    if (const std::optional<std::string> column = argumentColumnRange(argumentKind)) {
        b.onRange(OpKind::SetFillColor, *column, kCyan);
        b.write(kArgumentRow, kNumberColumn, std::string(argumentText(argumentKind)));
    }

    for (int column = kNumberColumn; column <= kLastColumn; ++column)
        b.write(kHeaderRow, column, std::string(sheetHeader(column)));

    b.write(1, 5, std::string(kTitle));

    for (int v = 1; v <= nvar; ++v) {
        b.write(kHeaderRow + v, kNumberColumn, Number{static_cast<double>(v), 0, false});
        for (int column = 1; column <= study::kResultColumns; ++column)
            b.write(kHeaderRow + v, kNumberColumn + column, valueCell(result, column, v));
    }

    if (const char* name = cycleName(schemeKind)) b.write(kCycleRow, kNumberColumn, std::string(name));

    b.plain(OpKind::ReleaseApplication);
    return b.take();
}

std::string describe(const Operation& op) {
    std::ostringstream os;
    switch (op.kind) {
    case OpKind::Select: os << "Range(" << op.range << ").Select"; break;
    case OpKind::WriteCell: {
        os << "Cells(" << op.row << ", " << op.column << ") := ";
        if (const auto* text = std::get_if<std::string>(&op.cell)) {
            os << '"' << *text << '"';
        } else if (const auto* n = std::get_if<Number>(&op.cell)) {
            // Seventeen significant digits tell any two different doubles apart, so 0.1 prints as
            // 0.10000000000000001.
            os.precision(17);
            os << n->value << " (" << n->decimals << " decimals" << (n->scientific ? ", scientific" : "")
               << ')';
        } else {
            os << "(empty)";
        }
        break;
    }
    case OpKind::SetHorizontalAlignment:
    case OpKind::SetFontColor:
    case OpKind::SetBold:
    case OpKind::SetFontSize:
    case OpKind::SetFillColor:
        // The target is part of the line, as the same format on a selection and on a named range
        // are different operations.
        if (op.target == Target::Selection) os << "Selection.";
        else os << "Range(" << op.range << ").";
        os << kindName(op.kind) << " := " << op.value;
        break;
    default: os << kindName(op.kind); break;
    }
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const Operation& op) { return os << describe(op); }
// GoogleTest looks for a function of this name and signature when it prints a value.
void PrintTo(const Operation& op, std::ostream* os) { *os << describe(op); }

}  // namespace exportx

#include "Operations.h"

#include "cycles/Schemes.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace exportx {

const char* const kTitle =
    " РЕЗУЛЬТАТЫ РАСЧЕТА ТЕПЛОВОЙ ЭКОНОМИЧНОСТИ ЦИКЛА ПАРОТУРБИННОЙ УСТАНОВКИ";

namespace {

class Builder {
public:
    void plain(OpKind kind) { ops_.push_back({.kind = kind}); }
    void select(const char* range) { ops_.push_back({.kind = OpKind::Select, .range = range}); }
    void onSelection(OpKind kind, long value) {
        ops_.push_back({.kind = kind, .target = Target::Selection, .value = value});
    }
    void onRange(OpKind kind, const char* range, long value) {
        ops_.push_back({.kind = kind, .target = Target::Range, .range = range, .value = value});
    }
    void write(int row, int column, CellValue cell) {
        ops_.push_back(
            {.kind = OpKind::WriteCell, .row = row, .column = column, .cell = std::move(cell)});
    }
    std::vector<Operation> take() { return std::move(ops_); }

private:
    std::vector<Operation> ops_;
};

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
    return "?";
}

}  // namespace

const char* sheetHeader(int column) {
    // C holds the variant number, D.. the result columns.
    if (column < 3 || column > 3 + study::kResultColumns)
        throw std::out_of_range("sheet header column");
    return column == 3 ? study::kVariantHeader : study::columnFormat(column - 3).sheetHeader;
}

const char* argumentText(int argumentKind) {
    return known(argumentKind) ? study::argumentInfo(argumentKind).sheetText : nullptr;
}

const char* argumentColumnRange(int argumentKind) {
    return known(argumentKind) ? study::argumentInfo(argumentKind).sheetRange : nullptr;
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

    b.select("C3:P18");
    b.onSelection(OpKind::SetHorizontalAlignment, kCentred);

    b.onRange(OpKind::SetFontColor, "A1:N1", kRed);

    b.select("A1:N1");
    b.onSelection(OpKind::SetBold, 1);
    b.onSelection(OpKind::SetFontSize, 10);

    b.select("C3:P3");
    b.onSelection(OpKind::SetBold, 1);
    b.onRange(OpKind::SetFontColor, "C3:P3", kBlue);

    // The blue runs on far below the variants, so the labels in C20 and C21
    // are blue too.
    b.select("C4:C18");
    b.onSelection(OpKind::SetBold, 1);
    b.onRange(OpKind::SetFontColor, "C4:C118", kBlue);

    b.select("C20:G21");
    b.onSelection(OpKind::SetBold, 1);

    b.onRange(OpKind::SetFillColor, "L3:P18", kYellow);

    if (const char* range = argumentColumnRange(argumentKind)) {
        b.onRange(OpKind::SetFillColor, range, kCyan);
        b.write(21, 3, std::string(argumentText(argumentKind)));
    }

    for (int column = 3; column <= 16; ++column)
        b.write(3, column, std::string(sheetHeader(column)));

    b.write(1, 5, std::string(kTitle));

    for (int v = 1; v <= nvar; ++v) {
        b.write(3 + v, 3, Number{static_cast<double>(v), 0, false});
        for (int column = 1; column <= study::kResultColumns; ++column)
            b.write(3 + v, 3 + column, valueCell(result, column, v));
    }

    if (const char* name = cycleName(schemeKind)) b.write(20, 3, std::string(name));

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
        if (op.target == Target::Selection) os << "Selection.";
        else os << "Range(" << op.range << ").";
        os << kindName(op.kind) << " := " << op.value;
        break;
    default: os << kindName(op.kind); break;
    }
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const Operation& op) { return os << describe(op); }
void PrintTo(const Operation& op, std::ostream* os) { *os << describe(op); }

}  // namespace exportx

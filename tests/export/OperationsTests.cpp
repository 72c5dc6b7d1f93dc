// The export's operation list, step by step, on hand-made results.
#include "export/Operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace exportx;
using study::StudyResult;

namespace {

// Builds expected operation lists by hand and compares them with what exportOperations returns.
// The small builders make single operations, expectedHead assembles everything up to the title,
// and each test then adds the value cells, the cycle label and the release. expectSameList
// compares both lists position by position, so the order of operations is part of the expected
// result, not only their presence. Single value cells are also tested directly through valueCell.
Operation plain(OpKind k) { return {.kind = k}; }
Operation select(const char* r) { return {.kind = OpKind::Select, .range = r}; }
// A selection operation carries no range, so its meaning comes from the nearest select() before it
// in the list. Moving one past another select() would describe formatting for different cells.
Operation onSelection(OpKind k, long value) {
    return {.kind = k, .target = Target::Selection, .value = value};
}
Operation onRange(OpKind k, const char* r, long value) {
    return {.kind = k, .target = Target::Range, .range = r, .value = value};
}
// Row and column count from 1, as on the sheet: cell(3, 3, ...) is C3 and cell(20, 3, ...) is C20.
Operation cell(int row, int column, CellValue v) {
    return {.kind = OpKind::WriteCell, .row = row, .column = column, .cell = std::move(v)};
}
// The text is copied into a std::string, so `t` must not be null; callers test optional labels
// before they get here.
Operation text(int row, int column, const char* t) { return cell(row, column, std::string(t)); }
// The false marks plain decimal notation. The one scientific value in these tests is built as a
// Number directly, with true.
Number num(double value, int decimals) { return {value, decimals, false}; }

// Results shaped like the default study (Po swept from 6 to 8 MPa, Rankine
// cycle), with made-up efficiencies chosen so that every text is known.
StudyResult rankineLike() {
    // Variants count from 1, so slot v goes to sheet row 3+v. Only slots 1 to 15 are filled here,
    // and slots beyond that keep whatever StudyResult starts with.
    StudyResult r;
    for (int v = 1; v <= 15; ++v) {
        // Fourteen equal steps span the sweep: v = 1 gives 6.0, v = 2 gives 6.142857, shown as
        // 6.14, and v = 15 gives 8.0.
        r.X[v] = r.P0[v] = 6.0 + (v - 1) * (2.0 / 14.0);
        r.T0[v] = 400;
        r.Pk[v] = 0.01;
        r.Prasd[v] = 2;
        r.Prasd2[v] = 0.2;
        r.Tpp[v] = 450;
        r.Tpp2[v] = 450;
        r.Pq[v] = 4.497;
        r.KPDt[v] = 0.3 + v * 0.0010137;  // v = 2: 0.3020274 → 0.3020
        r.KPDi[v] = 0.25 + v * 0.00104;
        r.YkVD[v] = 0.2 + v * 0.00049;   // v = 2: 0.20098 → 0.201
        r.YkSD[v] = 0;
        r.YkND[v] = 0;
        r.KPDtR[v] = r.KPDt[v];
    }
    return r;
}

// Steps 1 to 11 and the framing, as the export is to issue them; `argRange`
// and `argText` are null for a code without an argument column.
std::vector<Operation> expectedHead(const char* argRange, const char* argText) {
    // Bold, size and alignment act on the selection, while colours name their own range. That is
    // why a select() comes before each group of selection operations, and why a colour may stand
    // between groups without a new select().
    std::vector<Operation> ops = {
        plain(OpKind::CreateApplication),
        plain(OpKind::AddWorkbook),
        plain(OpKind::ShowApplication),
        select("C3:P18"),
        onSelection(OpKind::SetHorizontalAlignment, 3),
        onRange(OpKind::SetFontColor, "A1:N1", 255),
        select("A1:N1"),
        onSelection(OpKind::SetBold, 1),
        onSelection(OpKind::SetFontSize, 10),
        select("C3:P3"),
        onSelection(OpKind::SetBold, 1),
        onRange(OpKind::SetFontColor, "C3:P3", 16711680),
        select("C4:C18"),
        onSelection(OpKind::SetBold, 1),
        onRange(OpKind::SetFontColor, "C4:C118", 16711680),
        select("C20:G21"),
        onSelection(OpKind::SetBold, 1),
        onRange(OpKind::SetFillColor, "L3:P18", 65535),
    };
    // The range and the text are null together, so testing the range also protects the text.
    // Without an argument column both operations are absent and the list is two shorter: 33
    // operations instead of 35.
    if (argRange) {
        ops.push_back(onRange(OpKind::SetFillColor, argRange, 16776960));
        ops.push_back(text(21, 3, argText));
    }
    // The order must match the value columns: header c stands in sheet column 3+c, from C3 for the
    // variant number to P3 for the last value.
    const char* headers[] = {"N, вар",  "Po,МПа", "To,гр",  "Pк,МПа", "Pр,МПа",
                             "Pр2,МПа", "Тпп,гр", "Тпп2,гр", "Pq,МПа", "КПДt,%",
                             "КПДi,%",  "Yк(вд)", "Yк(сд)", "Yк(нд)"};
    for (int c = 0; c < 14; ++c) ops.push_back(text(3, 3 + c, headers[c]));
    // The title goes to E1 and comes after the headers although it stands above them; the
    // comparison expects this order.
    ops.push_back(text(1, 5, " РЕЗУЛЬТАТЫ РАСЧЕТА ТЕПЛОВОЙ ЭКОНОМИЧНОСТИ ЦИКЛА ПАРОТУРБИННОЙ УСТАНОВКИ"));
    return ops;
}

// Compares sizes first, so that the loop can't index past the end of a shorter actual list. A
// failed ASSERT returns from this helper only, and the calling test goes on.
void expectSameList(const std::vector<Operation>& actual, const std::vector<Operation>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "operation " << i;
}

}  // namespace

// The whole list of the default study: every step, in order, with the values
// of two whole rows spelled out.
TEST(ExportOperations, DefaultStudy_FollowsTheStepsInOrder) {
    // The expected list is completed in stages: the head comes from expectedHead, the value cells
    // are checked one by one and then copied in, and the two closing operations are added last.
    const StudyResult r = rankineLike();
    std::vector<Operation> expected =
        expectedHead("D3:D18", "Аргумент - давление свежего пара, Po, МПа");

    // Step 12: row 3+v gets v, then the 13 values in column order.
    const std::vector<CellValue> row2 = {num(2, 0),      num(6.14, 2),  num(400.0, 1), num(0.01, 4),
                                         num(2.0, 3),    num(0.2, 3),   num(450.0, 1), num(450.0, 1),
                                         num(4.497, 3),  num(0.302, 4), num(0.2521, 4), num(0.201, 3),
                                         num(0, 3),      num(0, 3)};
    // The last row checks the far end of the sweep: KPDt is 0.3 + 15 * 0.0010137 = 0.3152055,
    // shown as 0.3152, and YkVD is 0.20735, shown as 0.207 with three decimals.
    const std::vector<CellValue> row15 = {num(15, 0),     num(8.0, 2),    num(400.0, 1), num(0.01, 4),
                                          num(2.0, 3),    num(0.2, 3),    num(450.0, 1), num(450.0, 1),
                                          num(4.497, 3),  num(0.3152, 4), num(0.2656, 4), num(0.207, 3),
                                          num(0, 3),      num(0, 3)};
    const std::vector<Operation> actual = exportOperations(r, 15, 1, 1);
    // After the 35 head operations come 15 * 14 = 210 value cells, the cycle label and the
    // release, 247 in all. This must stop the test on a mismatch, because the loops below index
    // `actual` without further checks.
    ASSERT_EQ(actual.size(), expected.size() + 15 * 14 + 2);

    // `i` runs on through both loops, so the cells must come row by row and, within a row, from
    // column 3 to 16. At the end it points just past the last value cell.
    std::size_t i = expected.size();
    for (int v = 1; v <= 15; ++v)
        for (int c = 3; c <= 16; ++c, ++i) {
            ASSERT_EQ(actual[i].kind, OpKind::WriteCell) << "operation " << i;
            EXPECT_EQ(actual[i].row, 3 + v) << "operation " << i;
            EXPECT_EQ(actual[i].column, c) << "operation " << i;
            if (v == 2) {
                EXPECT_EQ(actual[i].cell, row2[c - 3]) << actual[i];
            }
            if (v == 15) {
                EXPECT_EQ(actual[i].cell, row15[c - 3]) << actual[i];
            }
            if (c == 3) {
                EXPECT_EQ(actual[i].cell, CellValue(num(v, 0))) << actual[i];
            }
        }
    // The value cells are taken from `actual` itself, since the loop above has already checked
    // them: position and variant number in each row, all values in rows 2 and 15. The final
    // comparison therefore tests the head and the two closing operations.
    expected.insert(expected.end(), actual.begin() + expected.size(), actual.begin() + i);
    expected.push_back(text(20, 3, "Цикл Ренкина."));
    expected.push_back(plain(OpKind::ReleaseApplication));
    expectSameList(actual, expected);
}

// Only steps 9 and 13 depend on the codes; codes without a label add nothing.
TEST(ExportOperations, ArgumentAndScheme_LabelTheSheet) {
    // A null range means no argument column, and a null cycle means no label in C20. Codes 0 and 9
    // for the argument, and 0 and 10 for the scheme, lie just outside the labelled ones.
    struct Case {
        int argument, scheme;
        const char* range;
        const char* argText;
        const char* cycle;
    };
    const Case cases[] = {
        {1, 1, "D3:D18", "Аргумент - давление свежего пара, Po, МПа", "Цикл Ренкина."},
        {2, 2, "E3:E18", "Аргумент - температура свежего пара, To, гр.",
         "Цикл с однократным \"газовым\" промперегревом пара."},
        {3, 3, "F3:F18", "Аргумент - давление отработавшего пара, Pк, МПа",
         "Цикл с двухкратным \"газовым\" промперегревом пара."},
        {4, 4, "G3:G18", "Аргумент - разделительное давление (после ЦВД), Pр, МПа",
         "Цикл с однократной внешней сепарацией."},
        {5, 5, "H3:H18", "Аргумент - разделительное давление (между ЦСД и ЦНД), Pр2, МПа",
         "Цикл с двухкратной внешней сепарацией."},
        {6, 6, "I3:I18", "Аргумент - температура пара после ПП1, Тпп, гр.",
         "Цикл с внешней сепарацией и одноступенчатым паровым промперегревом пара."},
        {7, 7, "J3:J18", "Аргумент - температура пара после ПП2, Тпп2, гр.",
         "Цикл с внешней сепарацией и двухступенчатым паровым промперегревом пара."},
        {8, 8, "K3:K18", "Аргумент - давление греющего пара на ПП1, Pq, МПа",
         "Цикл с одноступенчатым паровым промперегревом пара."},
        {8, 9, "K3:K18", "Аргумент - давление греющего пара на ПП1, Pq, МПа",
         "Цикл с двухкратной внешней сепарацией и двухступенчатым паровым промперегревом пара."},
        {0, 10, nullptr, nullptr, nullptr},
        {9, 0, nullptr, nullptr, nullptr},
    };
    const StudyResult r = rankineLike();
    const std::vector<Operation> reference = exportOperations(r, 15, 1, 1);
    // Only the size of this head is used, so the text "x" doesn't matter. It has to be the head
    // with an argument column, because the reference export was made with argument 1; its value
    // cells start at index 35 even when the case's own head has 33 operations.
    const auto referenceHead = expectedHead("D3:D18", "x").size();
    for (const Case& c : cases) {
        SCOPED_TRACE("argument " + std::to_string(c.argument) + ", scheme " + std::to_string(c.scheme));
        std::vector<Operation> expected = expectedHead(c.range, c.argText);
        // The values do not depend on the codes: they are those of the reference export.
        expected.insert(expected.end(), reference.begin() + referenceHead,
                        reference.begin() + referenceHead + 15 * 14);
        if (c.cycle) expected.push_back(text(20, 3, c.cycle));
        expected.push_back(plain(OpKind::ReleaseApplication));
        expectSameList(exportOperations(r, 15, c.argument, c.scheme), expected);
    }
}

// A value cell holds the number its window text reads, with the column's
// decimals; a value that was not computed leaves the cell empty.
TEST(ExportOperations, ValueCells_ReadAsTheWindowTexts) {
    StudyResult r;
    r.P0[1] = 6.125;     // halfway: away from zero
    r.T0[1] = 123456.0;  // more than four digits before the point: scientific
    r.Pk[1] = 0.0123456; // five significant digits reached before four decimals
    r.Prasd[1] = 2.00049;
    r.Tpp[1] = -12.34;
    // A field no range check reaches may hold the largest double; its text
    // "1.798E+308" reads back past it.
    r.Tpp2[1] = std::numeric_limits<double>::max();
    r.Pq[1] = -std::numeric_limits<double>::max();
    r.KPDt[1] = 0.41234;
    r.KPDi[1] = std::nullopt;
    r.YkVD[1] = -0.0004;  // rounds to zero: no minus sign
    r.YkSD[1] = 0;
    r.YkND[1] = std::nullopt;
    struct Case {
        int column;
        CellValue expected;
    };
    const Case cases[] = {
        {1, num(6.13, 2)},
        {2, Number{1.235e5, 3, true}},
        {3, num(0.0123, 4)},
        {4, num(2.0, 3)},
        {6, num(-12.3, 1)},
        {7, Number{std::numeric_limits<double>::max(), 3, true}},
        {8, Number{-std::numeric_limits<double>::max(), 4, true}},
        {9, num(0.4123, 4)},
        {10, std::monostate{}},
        {11, num(0.0, 3)},
        {12, num(0.0, 3)},
        {13, std::monostate{}},
    };
    for (const Case& c : cases) {
        const CellValue actual = valueCell(r, c.column, 1);
        EXPECT_EQ(actual, c.expected) << "column " << c.column << ": "
                                      << describe(cell(4, 3 + c.column, actual));
        const auto* n = std::get_if<Number>(&actual);
        if (n && n->value == 0) {
            EXPECT_FALSE(std::signbit(n->value)) << "column " << c.column;
        }
    }
}

// Fewer variants write fewer rows; the labels and formats stay where they are.
TEST(ExportOperations, VariantCount_BoundsTheRows) {
    const StudyResult r = rankineLike();
    const std::vector<Operation> ops = exportOperations(r, 3, 1, 1);
    int lastValueRow = 0, writes = 0;
    // Rows 1 and 3 hold the title and headers, rows 20 and 21 the labels, so what remains are
    // value cells. This filter works for small counts only: from 17 variants on, value rows reach
    // row 20 as well.
    for (const Operation& op : ops)
        if (op.kind == OpKind::WriteCell && op.row >= 4 && op.row != 20 && op.row != 21) {
            lastValueRow = std::max(lastValueRow, op.row);
            ++writes;
        }
    EXPECT_EQ(lastValueRow, 6);
    EXPECT_EQ(writes, 3 * 14);
    EXPECT_EQ(ops[ops.size() - 2], text(20, 3, "Цикл Ренкина."));

    // The accepted count runs from 1 to 25, with both neighbours refused. The 22 variants more
    // than in the list above add 22 * 14 = 308 operations and nothing else.
    EXPECT_THROW(exportOperations(r, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(exportOperations(r, 26, 1, 1), std::invalid_argument);
    EXPECT_EQ(exportOperations(r, 25, 1, 1).size(), ops.size() + 22 * 14);
}

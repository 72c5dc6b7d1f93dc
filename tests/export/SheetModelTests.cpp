// Playing operations on a sheet the way a spreadsheet applies them, and the
// layout that the export leaves.
#include "export/SheetModel.h"
#include "export/Workbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace exportx;

namespace {

// Only builds the operation; a sheet changes when play() gets it. The designated initialisers
// leave the members not named at their defaults and must follow the order in which Operation
// declares them.
Operation select(const char* r) { return {.kind = OpKind::Select, .range = r}; }
Operation onSelection(OpKind k, long value) {
    return {.kind = k, .target = Target::Selection, .value = value};
}
Operation onRange(OpKind k, const char* r, long value) {
    return {.kind = k, .target = Target::Range, .range = r, .value = value};
}
// Row and column count from 1: (1, 2) is B1, and row 0 is refused when the operation is played,
// not here.
Operation write(int row, int column, CellValue v) {
    return {.kind = OpKind::WriteCell, .row = row, .column = column, .cell = std::move(v)};
}

// The two operations that must come before any work on cells: without AddWorkbook, play() throws
// std::logic_error. The sheet returned has A1 selected.
SheetModel newSheet() {
    SheetModel s;
    s.play(Operation{.kind = OpKind::CreateApplication});
    s.play(Operation{.kind = OpKind::AddWorkbook});
    return s;
}

// A file name of this process alone, so that two builds may test at once.
std::filesystem::path tempFile(const std::string& stem) {
    return std::filesystem::temp_directory_path() /
           (stem + "-" + std::to_string(::getpid()) + ".xlsx");
}

// A cell the sheet does not hold reads as the default format, so this cannot tell an absent cell
// from an unformatted one; ask cell() for nullptr where that matters.
CellFormat formatAt(const SheetModel& s, const char* address) {
    const SheetCell* c = s.cell(address);
    return c ? c->format : CellFormat{};
}

// Every cell of `range` satisfies `pred`.
template <class Pred>
void expectRange(const SheetModel& s, const char* range, Pred pred, const char* what) {
    // parseRange sorts the corners, so first is never past last and both loops run upwards, ends
    // included. A range written backwards would otherwise check nothing and pass.
    const RangeRef r = parseRange(range);
    for (int row = r.first.row; row <= r.last.row; ++row)
        for (int col = r.first.column; col <= r.last.column; ++col) {
            const SheetCell* c = s.cell(row, col);
            EXPECT_TRUE(pred(c ? c->format : CellFormat{}))
                << columnName(col) << row << " is not " << what;
        }
}

}  // namespace

TEST(SheetModel, Addresses_ParseAsTheSpreadsheetNamesThem) {
    struct Case {
        const char* text;
        RangeRef expected;
    };
    // Expected corners are {row, column}, the reverse of the text: P18 is {18, 16}. The lower-case
    // and the swapped address must give the same as their plain forms. XFD is 24*676 + 6*26 + 4 =
    // 16384, the last column.
    const Case cases[] = {
        {"E1", {{1, 5}, {1, 5}}},
        {"C3:P18", {{3, 3}, {18, 16}}},
        {"c4:c118", {{4, 3}, {118, 3}}},
        {"P18:C3", {{3, 3}, {18, 16}}},
        {"AA10", {{10, 27}, {10, 27}}},
        {"XFD1048576", {{1048576, 16384}, {1048576, 16384}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRange(c.text), c.expected) << c.text;
    // Half an address is refused as a whole, and so is one step past the sheet: XFE is column
    // 16385, and 1048577 is one row too many.
    for (const char* bad : {"", "3C", "C", "C0", "C3:", "C3:P", "XFE1", "A1048577", "C-3"})
        EXPECT_THROW(parseRange(bad), std::invalid_argument) << '"' << bad << '"';
    EXPECT_EQ(columnName(1), "A");
    EXPECT_EQ(columnName(16), "P");
    EXPECT_EQ(columnName(26), "Z");
    // The letters have no zero, so after Z (26) comes AA: 27 = 1*26 + 1.
    EXPECT_EQ(columnName(27), "AA");
    EXPECT_EQ(columnName(16384), "XFD");
}

// A format on the selection lands on what is selected when it is played,
// not on what is selected later, and never on a range named beside it.
TEST(SheetModel, SelectionFormat_LandsOnTheSelectionOfThatMoment) {
    SheetModel s = newSheet();
    s.play(onSelection(OpKind::SetBold, 1));  // a new sheet has A1 selected
    s.play(select("B2:C3"));
    s.play(onSelection(OpKind::SetFontSize, 10));
    // Played while B2:C3 is still selected: were the named range ignored, those four cells would
    // turn red and the fontColor checks below would fail.
    s.play(onRange(OpKind::SetFontColor, "D4", kRed));
    s.play(select("E5"));
    s.play(onSelection(OpKind::SetHorizontalAlignment, kCentred));

    EXPECT_TRUE(formatAt(s, "A1").bold);
    EXPECT_FALSE(formatAt(s, "A1").fontSize);
    for (const char* a : {"B2", "C2", "B3", "C3"}) {
        EXPECT_EQ(formatAt(s, a).fontSize, 10) << a;
        EXPECT_FALSE(formatAt(s, a).bold) << a;
        EXPECT_FALSE(formatAt(s, a).fontColor) << a;
    }
    EXPECT_EQ(formatAt(s, "D4").fontColor, kRed);
    EXPECT_EQ(s.selection(), parseRange("E5")) << "a range format leaves the selection alone";
    EXPECT_EQ(formatAt(s, "E5").horizontalAlignment, 3);
    // D3 lies between the cells touched but was not itself written or formatted, so the sheet must
    // hold no cell for it.
    EXPECT_EQ(s.cell("D3"), nullptr);
}

// Formats add up; a later colour of the same kind replaces the earlier one;
// a written value keeps the cell's format, and a format keeps the value.
TEST(SheetModel, FormatsAddUp_AndValuesKeepThem) {
    SheetModel s = newSheet();
    s.play(onRange(OpKind::SetFillColor, "A1:B1", kYellow));
    s.play(onRange(OpKind::SetFontColor, "A1:B1", kBlue));
    s.play(select("A1"));
    s.play(onSelection(OpKind::SetBold, 1));
    s.play(onRange(OpKind::SetFillColor, "B1", kCyan));
    s.play(write(1, 1, std::string("x")));
    s.play(write(1, 2, Number{1.5, 1, false}));
    s.play(onRange(OpKind::SetFontSize, "B1", 10));

    const SheetCell* a1 = s.cell("A1");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->format.fillColor, kYellow);
    EXPECT_EQ(a1->format.fontColor, kBlue);
    EXPECT_TRUE(a1->format.bold);
    EXPECT_EQ(a1->value, CellValue(std::string("x")));

    const SheetCell* b1 = s.cell("B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->format.fillColor, kCyan);
    EXPECT_EQ(b1->format.fontColor, kBlue);
    EXPECT_FALSE(b1->format.bold);
    EXPECT_EQ(b1->format.fontSize, 10);
    EXPECT_EQ(b1->value, CellValue(Number{1.5, 1, false}));
}

TEST(SheetModel, SheetOperationWithoutWorkbook_IsRefused) {
    SheetModel s;
    s.play(Operation{.kind = OpKind::CreateApplication});
    // std::invalid_argument is itself a std::logic_error, so these two use valid addresses:
    // nothing but the missing workbook can be the cause.
    EXPECT_THROW(s.play(select("A1")), std::logic_error);
    EXPECT_THROW(s.play(write(1, 1, std::string("x"))), std::logic_error);
    SheetModel t = newSheet();
    EXPECT_THROW(t.play(write(0, 1, std::string("x"))), std::invalid_argument);
    EXPECT_THROW(t.play(onRange(OpKind::SetBold, "1A", 1)), std::invalid_argument);
}

// The layout that the export's order of operations leaves on the sheet.
TEST(SheetModel, ExportLayout_FormatsWhereTheStepsPutThem) {
    study::StudyResult r;
    // Distinct values, so a value in the wrong row is noticed: variant v has 6 + v and goes to row
    // 3 + v.
    for (int v = 1; v <= 15; ++v) r.P0[v] = 6 + v;
    SheetModel s;
    s.play(exportOperations(r, 15, 2, 1));

    auto bold = [](const CellFormat& f) { return f.bold; };
    auto notBold = [](const CellFormat& f) { return !f.bold; };
    auto blue = [](const CellFormat& f) { return f.fontColor == kBlue; };
    auto centred = [](const CellFormat& f) { return f.horizontalAlignment == kCentred; };
    auto yellow = [](const CellFormat& f) { return f.fillColor == kYellow; };
    auto cyan = [](const CellFormat& f) { return f.fillColor == kCyan; };
    auto noFill = [](const CellFormat& f) { return !f.fillColor; };

    expectRange(s, "A1:N1", [](const CellFormat& f) {
        return f.fontColor == kRed && f.bold && f.fontSize == 10;
    }, "red, bold, size 10");
    expectRange(s, "O1", [](const CellFormat& f) { return f == CellFormat{}; }, "plain");
    expectRange(s, "C3:P3", [&](const CellFormat& f) { return bold(f) && blue(f); }, "bold blue");
    expectRange(s, "C4:C18", bold, "bold");
    expectRange(s, "C19", notBold, "plain weight");
    // The blue runs on to row 118, a hundred rows past the last of the 15 variants, while bold and
    // centring stop at row 18.
    expectRange(s, "C4:C118", blue, "blue");
    expectRange(s, "C119", [](const CellFormat& f) { return !f.fontColor; }, "default colour");
    expectRange(s, "C20:G21", bold, "bold");
    expectRange(s, "D4:P18", notBold, "plain weight");
    expectRange(s, "C3:P18", centred, "centred");
    expectRange(s, "C19:P19", [](const CellFormat& f) { return !f.horizontalAlignment; }, "uncentred");
    expectRange(s, "L3:P18", yellow, "yellow");
    // Argument 2 marks column E, heading row included; the unfilled ranges below lie on both sides
    // of it, so a shift by one column fails.
    expectRange(s, "E3:E18", cyan, "cyan (argument To)");
    expectRange(s, "C3:D18", noFill, "unfilled");
    expectRange(s, "F3:K18", noFill, "unfilled");
    expectRange(s, "L19:P19", noFill, "unfilled");

    ASSERT_NE(s.cell("E1"), nullptr);
    EXPECT_EQ(s.cell("E1")->value, CellValue(std::string(kTitle)));
    EXPECT_EQ(s.cell("C21")->value, CellValue(std::string(argumentText(2))));
    EXPECT_EQ(s.cell("C20")->value, CellValue(std::string("Цикл Ренкина.")));
    // Variant 4: P0 is 6 + 4 = 10, in row 3 + 4 = 7, shown with two decimals.
    EXPECT_EQ(s.cell("D7")->value, CellValue(Number{10.0, 2, false}));
    EXPECT_EQ(s.cell("C18")->value, CellValue(Number{15.0, 0, false}));
}

TEST(Workbook, NumberFormats_ShowTheTextsDecimals) {
    // The value is 1 throughout, so the pattern depends on the other two members: one zero per
    // decimal, no point when there are none, and E+00 for the flag.
    EXPECT_EQ(numberFormat({1, 0, false}), "0");
    EXPECT_EQ(numberFormat({1, 3, false}), "0.000");
    EXPECT_EQ(numberFormat({1, 4, false}), "0.0000");
    EXPECT_EQ(numberFormat({1, 3, true}), "0.000E+00");
    EXPECT_EQ(numberFormat({1, 0, true}), "0E+00");
}

TEST(Workbook, WriteFailure_NamesTheFile) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "no such folder of the export" / "Книга.xlsx").string();
    SheetModel s = newSheet();
    s.play(write(1, 1, std::string("x")));
    try {
        writeSheet(s, path);
        FAIL() << "writing into a missing folder succeeded";
    } catch (const WorkbookError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    SheetModel odd = newSheet();
    // play() takes this alignment without complaint; the refusal comes from writeSheet().
    odd.play(onRange(OpKind::SetHorizontalAlignment, "A1", 99));
    const auto unused = tempFile("export-refused-alignment");
    // A file left by an earlier process with the same number would make the check below fail
    // wrongly; remove() is content when there is none.
    std::filesystem::remove(unused);
    EXPECT_THROW(writeSheet(odd, unused.string()), WorkbookError);
    EXPECT_FALSE(std::filesystem::exists(unused)) << "a refused sheet must not leave a file";
}

// The file is a real zip package with the sheet's parts.
TEST(Workbook, WrittenFile_IsAWorkbookPackage) {
    const auto path = tempFile("export-package-check");
    std::filesystem::remove(path);
    study::StudyResult r;
    writeWorkbook(path.string(), r, 15, 1, 1);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    // A zip stores entry names uncompressed, so the plain name can be searched for even if the
    // sheet's contents are compressed.
    EXPECT_NE(bytes.find("xl/worksheets/sheet1.xml"), std::string::npos);
    std::filesystem::remove(path);
}

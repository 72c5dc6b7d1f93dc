/*
 * Turns the drawn assignments and their computed runs into the teacher's answer key, once as a
 * sheet and once as JSON text, and builds plain text sheets from ready rows. Sheets are made by
 * playing operations into a model through one small writer. The best variant and its gains come
 * from the same functions in both forms, so the sheet and the JSON agree. Numbers are formatted
 * without the locale, and strings are escaped by hand.
 */
#include "KeyBook.h"

#include "export/Operations.h"
#include "study/ReportTexts.h"
#include "study/WindowTexts.h"

#include <charconv>
#include <cstdio>

namespace assign {

namespace {

using exportx::CellValue;
using exportx::OpKind;
using exportx::Operation;

class SheetWriter {
public:
    // The workbook is added before anything else is played into the model.
    SheetWriter() { sheet_.play(Operation{OpKind::AddWorkbook}); }
    void put(int row, int column, CellValue value) {
        Operation op{OpKind::WriteCell};
        op.row = row;
        op.column = column;
        op.cell = std::move(value);
        sheet_.play(op);
    }
    // Bold acts on the current selection, so the range has to be selected first. The selection
    // stays there afterwards.
    void bold(int row, int lastColumn) {
        Operation sel{OpKind::Select};
        sel.range = "A" + std::to_string(row) + ":" + exportx::columnName(lastColumn) + std::to_string(row);
        sheet_.play(sel);
        Operation b{OpKind::SetBold, exportx::Target::Selection};
        b.value = 1;
        sheet_.play(b);
    }
    // Moves the model out, so this is the writer's last call.
    exportx::SheetModel take() { return std::move(sheet_); }

private:
    exportx::SheetModel sheet_;
};

// A JSON number, with a full stop whatever the locale.
std::string pointsText(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2).ptr);
}

}  // namespace

// The difference of two fractions in percentage points: 0.45 against 0.42 gives 3. A missing value
// counts as 0.
double gainPoints(const AssignmentRun& run, int v) {
    return 100.0 * (run.result.KPDt[v].value_or(0) - run.result.KPDtR[v].value_or(0));
}

// The same difference relative to the Rankine cycle: 0.45 against 0.42 gives 7.14. Without a
// positive value to divide by, the gain is 0.
double gainPercent(const AssignmentRun& run, int v) {
    const double r = run.result.KPDtR[v].value_or(0);
    return r > 0 ? 100.0 * (run.result.KPDt[v].value_or(0) - r) / r : 0.0;
}

exportx::SheetModel keySheet(const std::vector<KeyEntry>& entries) {
    SheetWriter w;
    // The argument, the Rankine cycle's KPDt and the gain in per cent named
    // as the window and the report name them.
    const char* headers[] = {"Студент", "Код задания", "Задание", "Вариант", study::window::kArgumentGroup,
                             "КПДt", "КПДi", "Yк.вд", "Yк.сд", "Yк.нд", study::reportText::kEfficiencyCurves[2],
                             "Оптимум", "Выигрыш, п.п.", study::reportText::kGainPercent};
    // The 14 here and in the bold call is the length of headers, and the column numbers below
    // follow its order.
    for (int c = 0; c < 14; ++c) w.put(1, c + 1, std::string(headers[c]));
    w.bold(1, 14);
    int row = 2;
    for (const KeyEntry& e : entries) {
        const study::Assignment& a = e.student.assignment;
        const int best = bestVariant(e.run);
        w.put(row, 1, e.student.name);
        w.put(row, 2, e.student.code);
        std::string text;
        for (const std::string& line : study::assignmentLines(a)) text += (text.empty() ? "" : "\n") + line;
        w.put(row, 3, text);
        // The row moves on with the variant, so a student takes Nvar rows and the next one starts
        // right below. Name, code and text stand in the first of them.
        for (int v = 1; v <= a.Nvar; ++v, ++row) {
            w.put(row, 4, exportx::Number{static_cast<double>(v), 0});
            w.put(row, 5, exportx::valueCell(e.run.result, a.Argument, v));
            // Result columns 9 to 13 land in sheet columns 6 to 10, from КПДt to Yк.нд.
            for (int c = 9; c <= 13; ++c) w.put(row, c - 3, exportx::valueCell(e.run.result, c, v));
            // A missing value leaves the cell blank, where the gain functions would count it as 0.
            if (e.run.result.KPDtR[v]) w.put(row, 11, exportx::Number{*e.run.result.KPDtR[v], 4});
            if (v == best) {
                w.put(row, 12, std::string("наибольший КПДt"));
                w.put(row, 13, exportx::Number{gainPoints(e.run, v), 2});
                w.put(row, 14, exportx::Number{gainPercent(e.run, v), 2});
            }
        }
    }
    return w.take();
}

exportx::SheetModel textSheet(const std::vector<std::vector<std::string>>& rows) {
    SheetWriter w;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            w.put(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    // The first row is taken as the header and sets how far the bold goes. Without rows there is
    // no front() to ask.
    if (!rows.empty()) w.bold(1, static_cast<int>(rows.front().size()));
    return w.take();
}

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The comma joins two appends into one statement, so both belong to the if.
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else out += c;
    }
    return out + "\"";
}

std::string assignmentsJson(const std::vector<KeyEntry>& entries, const std::string& group,
                            unsigned long long seed) {
    std::string out = "{\n  \"group\": " + jsonText(group) + ",\n  \"seed\": " + std::to_string(seed) +
                      ",\n  \"students\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const KeyEntry& e = entries[i];
        const study::Assignment& a = e.student.assignment;
        // The check command finds name and code by this exact text, spaces included, so a change
        // here needs the same change in its pattern.
        out += std::string(i ? "," : "") + "\n    {\"name\": " + jsonText(e.student.name) +
               ", \"code\": " + jsonText(e.student.code) + ",\n     \"inputs\": {";
        const std::string data = study::assignmentData(a);
        std::size_t pos = 0;
        bool first = true;
        // Splits the data into lines of name=value. Each line has to end with a newline, since the
        // next start is counted from it.
        while (pos < data.size()) {
            const std::size_t end = data.find('\n', pos);
            const std::string line = data.substr(pos, end - pos);
            // The first equals sign divides the line, so a value may hold further ones.
            const std::size_t eq = line.find('=');
            out += std::string(first ? "" : ", ") + jsonText(line.substr(0, eq)) + ": " +
                   jsonText(line.substr(eq + 1));
            first = false;
            pos = end + 1;
        }
        out += "},\n     \"cells\": [";
        // One array per variant. The cells are strings because they carry a decimal comma, while
        // the gains below are bare JSON numbers with a full stop.
        for (int v = 1; v <= a.Nvar; ++v) {
            out += std::string(v > 1 ? ", " : "") + "[";
            for (int c = 1; c <= study::kResultColumns; ++c)
                out += std::string(c > 1 ? ", " : "") + jsonText(study::cellText(e.run.result, c, v, ","));
            out += "]";
        }
        const int best = bestVariant(e.run);
        out += "],\n     \"best\": " + std::to_string(best) + ", \"gainPoints\": " +
               pointsText(gainPoints(e.run, best)) + ", \"gainPercent\": " +
               pointsText(gainPercent(e.run, best)) + "}";
    }
    return out + "\n  ]\n}\n";
}

}  // namespace assign

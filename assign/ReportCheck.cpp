#include "ReportCheck.h"

#include "AssignmentRun.h"
#include "base/Failure.h"

#include "study/Assignment.h"
#include "study/Exergy.h"
#include "study/ReportTexts.h"
#include "study/WindowTexts.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <regex>

namespace assign {

namespace {

using study::Field;
namespace rt = study::reportText;
namespace wt = study::window;

// A heading of the report without what fills it: the text before its "%1".
std::string headingStem(const char* text) {
    std::string t(text);
    t.erase(t.find("%1"));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A text of the report with its "%1", "%2", … filled in order.
std::string filled(const char* text, const std::vector<std::string>& values) {
    std::string t(text);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::string mark = "%" + std::to_string(k + 1);
        if (const std::size_t at = t.find(mark); at != std::string::npos) t.replace(at, mark.size(), values[k]);
    }
    return t;
}

std::string trimmed(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// The value after "LABEL:" on the first line that has it, or on the next
// line when the label ends its own; a value broken after a hyphen goes on
// at the next line.
std::optional<std::string> labelled(const std::vector<std::string>& lines, const std::string& label) {
    // On a line shared with other text the value ends at a wide gap.
    const auto value = [](const std::string& text) {
        std::string rest = trimmed(text);
        const std::size_t gap = rest.find("   ");
        return gap == std::string::npos ? rest : trimmed(rest.substr(0, gap));
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t at = lines[k].find(label);
        if (at == std::string::npos) continue;
        std::string v = value(lines[k].substr(at + label.size()));
        std::size_t next = k + 1;
        while (next < lines.size() && trimmed(lines[next]).empty()) ++next;
        if (next < lines.size() && (v.empty() || v.back() == '-')) v += value(lines[next]);
        return v;
    }
    return std::nullopt;
}

std::string withPoint(std::string s) {
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// With a full stop whatever the locale.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr);
    return s == "-0.00" || s == "-0.0" ? s.substr(1) : s;
}

bool isNumber(const std::string& t) {
    static const std::regex number(R"(-?\d+([.,]\d+)?)");
    return std::regex_match(t, number);
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        out.push_back(line.substr(start, end - start));
        pos = end;
    }
    return out;
}

// A column of the results as a report may print it: the window's cell text,
// and for the efficiencies and wetness also per cent.
struct Column {
    std::string name;
    std::vector<std::string> forms;  // with a full stop
};

Column expectedColumn(const AssignmentRun& run, int c, int v) {
    Column col{study::columnFormat(c).header, {withPoint(study::cellText(run.result, c, v, "."))}};
    // The report prints the fresh steam's real temperature, that of
    // saturation for dry saturated steam.
    if (c == 2)
        if (const auto t = study::freshSteamTemperature(run.request, run.result, v))
            col.forms.push_back(study::fixedText(*t, study::columnFormat(2).D, study::columnFormat(2).P, "."));
    if (c >= 9)
        if (const std::optional<double> value = study::columnValue(run.result, c, v))
            for (int d : {1, 2, 3}) col.forms.push_back(fixed(100.0 * *value, d));
    return col;
}

// The row in the columns the report shows for this study (those the
// scheme uses), or in all thirteen when the row has as many numbers.
std::vector<Column> expectedRow(const AssignmentRun& run, int v, std::size_t printed) {
    std::vector<int> columns = study::reportInputColumns(run.request);
    const std::vector<int> out = study::reportOutputColumns(run.request.Scheme);
    columns.insert(columns.end(), out.begin(), out.end());
    if (printed == static_cast<std::size_t>(study::kResultColumns) && columns.size() != printed) {
        columns.clear();
        for (int c = 1; c <= study::kResultColumns; ++c) columns.push_back(c);
    }
    std::vector<Column> row;
    for (int c : columns) row.push_back(expectedColumn(run, c, v));
    return row;
}

// One printed number that is not the computed one.
struct Mismatch {
    std::string column;
    int variant;
    std::string printed, computed;  // as the report writes them; computed empty: missing
};

// The rows of the results table of study `number`: after its heading, then
// the heading that names the results, each line that starts with a
// variant's number and goes on with numbers, until the next numbered
// heading. A report without numbered studies has its one table after the
// first mention of the results.
std::map<int, std::vector<std::string>> resultRows(const std::vector<std::string>& lines, int nvar,
                                                   int number) {
    static const std::regex heading(R"(^\s*\d+(\.\d+)*\.?\s+[^\d\s.,-].*)");
    const std::string studyHeading = "Исследование " + std::to_string(number) + ":";
    const bool numbered = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(studyHeading) != std::string::npos;
    });
    std::map<int, std::vector<std::string>> rows;
    bool inStudy = !numbered, inResults = false;
    for (const std::string& line : lines) {
        if (!inStudy) {
            inStudy = line.find(studyHeading) != std::string::npos;
            continue;
        }
        if (!inResults) {
            inResults = line.find("Результаты") != std::string::npos;
            continue;
        }
        if (!rows.empty() && std::regex_match(line, heading)) break;
        const std::vector<std::string> w = words(line);
        if (w.size() < 4 || !std::all_of(w[0].begin(), w[0].end(), ::isdigit)) continue;
        const int v = std::atoi(w[0].c_str());
        if (v < 1 || v > nvar || rows.count(v)) continue;
        std::vector<std::string> numbers;
        for (std::size_t k = 1; k < w.size(); ++k)
            if (isNumber(w[k])) numbers.push_back(w[k]);
        if (numbers.size() >= 3) rows[v] = numbers;
    }
    return rows;
}

bool prints(const Column& c, const std::string& token) {
    return std::find(c.forms.begin(), c.forms.end(), withPoint(token)) != c.forms.end();
}

// The computed value as the report would print `token`: the form with as
// many decimals, with the same separator.
std::string computedLike(const Column& c, const std::string& token) {
    const auto decimals = [](const std::string& t) {
        const std::size_t dot = t.find_first_of(".,");
        return dot == std::string::npos ? 0 : t.size() - dot - 1;
    };
    const auto same = std::find_if(c.forms.begin(), c.forms.end(),
                                   [&](const std::string& f) { return decimals(f) == decimals(token); });
    std::string want = same != c.forms.end() ? *same : c.forms.front();
    if (token.find(',') != std::string::npos)
        for (char& ch : want)
            if (ch == '.') ch = ',';
    return want;
}

// Printed as many numbers as the report's columns: each is its column's.
// Otherwise each printed number is taken as the next column that prints
// so, and one that none prints is named by the column it stands in.
void compareRow(int v, const std::vector<std::string>& printed, const std::vector<Column>& expected,
                std::vector<Mismatch>& mismatches) {
    if (printed.size() == expected.size()) {
        for (std::size_t k = 0; k < printed.size(); ++k)
            if (!prints(expected[k], printed[k]))
                mismatches.push_back({expected[k].name, v, printed[k], computedLike(expected[k], printed[k])});
        return;
    }
    std::size_t next = 0;
    std::vector<bool> seen(expected.size(), false);
    for (const std::string& p : printed) {
        std::size_t j = next;
        while (j < expected.size() && !prints(expected[j], p)) ++j;
        if (j < expected.size()) {
            seen[j] = true;
            next = j + 1;
        } else if (next < expected.size()) {
            mismatches.push_back({expected[next].name, v, p, computedLike(expected[next], p)});
            seen[next++] = true;
        } else {
            mismatches.push_back({"лишнее число", v, p, "—"});
        }
    }
    for (std::size_t k = 0; k < expected.size(); ++k)
        if (!seen[k]) mismatches.push_back({expected[k].name, v, "", ""});
}

std::string variantList(const std::vector<int>& vs) {
    std::string out;
    for (std::size_t i = 0; i < vs.size();) {
        std::size_t j = i;
        while (j + 1 < vs.size() && vs[j + 1] == vs[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(vs[i]) +
               (j > i ? (j == i + 1 ? ", " : "–") + std::to_string(vs[j]) : "");
        i = j + 1;
    }
    return out;
}

// One statement a column: its only variant, or its variants with the first.
void tellMismatches(const std::vector<Mismatch>& mismatches, std::vector<std::string>& differences) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Mismatch*>> byColumn;
    for (const Mismatch& m : mismatches) {
        if (!byColumn.count(m.column)) order.push_back(m.column);
        byColumn[m.column].push_back(&m);
    }
    for (const std::string& column : order) {
        const auto& ms = byColumn[column];
        const Mismatch& first = *ms.front();
        const std::string what = first.printed.empty()
                                     ? "нет числа"
                                     : "в отчёте " + first.printed + ", по расчёту " + first.computed;
        if (ms.size() == 1) {
            differences.push_back("вариант " + std::to_string(first.variant) + ", " + column + ": " + what);
            continue;
        }
        std::vector<int> vs;
        for (const Mismatch* m : ms) vs.push_back(m->variant);
        differences.push_back(column + ": варианты " + variantList(vs) + " (вариант " +
                              std::to_string(first.variant) + ": " + what + ")");
    }
}

// The lines of study `number`: from its heading to its conclusions; the
// whole text in a report without numbered studies.
std::vector<std::string> studyLines(const std::vector<std::string>& lines, int number) {
    const std::string studyHeading = "Исследование " + std::to_string(number) + ":";
    const std::string end = filled(rt::kStudyConclusions, {std::to_string(number)});
    auto first = std::find_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(studyHeading) != std::string::npos; });
    if (first == lines.end()) first = lines.begin();
    const auto last = std::find_if(first, lines.end(), [&](const std::string& l) { return l.find(end) != std::string::npos; });
    return {first, last};
}

// A number of a printed section that is not the computed one.
struct SectionMismatch {
    std::string row, column;
    std::string printed, computed;  // printed empty: missing
};

void tellSection(const std::string& section, const std::vector<SectionMismatch>& mismatches,
                 std::vector<std::string>& differences) {
    for (const SectionMismatch& m : mismatches)
        differences.push_back(section + ", " + m.row + (m.column.empty() ? "" : ", " + m.column) + ": " +
                              (m.printed.empty() ? "нет числа" : "в отчёте " + m.printed + ", по расчёту " + m.computed));
}

bool sameNumber(const std::string& printed, const std::string& computed) {
    return withPoint(printed) == withPoint(computed);
}

// The computed text with the printed one's decimal separator.
std::string likePrinted(std::string computed, const std::string& printed) {
    if (printed.find(',') != std::string::npos)
        for (char& c : computed)
            if (c == '.') c = ',';
    return computed;
}

// The table of the gain over the Rankine cycle: after its heading, each
// line that starts with a variant's number, its cells in order.
void compareGainTable(const AssignmentRun& run, const std::vector<std::string>& lines,
                      std::vector<std::string>& differences) {
    static const std::regex heading(R"(^\s*\d+(\.\d+)*\.?\s+[^\d\s.,-].*)");
    const std::vector<std::vector<std::string>> expected = study::gainRows(run.request, run.result, ".");
    if (expected.empty()) return;
    const std::string section = "таблица выигрыша над циклом Ренкина";
    const std::string argument = study::argumentInfo(run.request.Argument).name;
    const std::vector<std::string> columns{argument, rt::kEfficiencyHeaders[0], "КПДt цикла Ренкина, %",
                                           "Выигрыш, п. п.", rt::kGainPercent};
    std::map<int, std::vector<std::string>> rows;
    bool in = false;
    for (const std::string& line : lines) {
        if (!in) {
            in = line.find(rt::kGainSubsection) != std::string::npos;
            continue;
        }
        if (!rows.empty() && std::regex_match(line, heading)) break;
        const std::vector<std::string> w = words(line);
        if (w.size() < 3 || !std::all_of(w[0].begin(), w[0].end(), ::isdigit)) continue;
        const int v = std::atoi(w[0].c_str());
        if (v < 1 || v > static_cast<int>(expected.size()) || rows.count(v)) continue;
        std::vector<std::string> cells;
        for (std::size_t k = 1; k < w.size(); ++k)
            if (isNumber(w[k]) || w[k] == "—") cells.push_back(w[k]);
        rows[v] = cells;
    }
    if (!in) {
        differences.push_back(std::string("в отчёте нет раздела «") + rt::kGainSubsection + "»");
        return;
    }
    std::vector<SectionMismatch> mismatches;
    std::vector<int> missing;
    for (const std::vector<std::string>& want : expected) {
        const int v = std::atoi(want[0].c_str());
        const auto it = rows.find(v);
        if (it == rows.end()) {
            missing.push_back(v);
            continue;
        }
        const std::string row = "вариант " + std::to_string(v);
        for (std::size_t k = 1; k < want.size(); ++k) {
            if (k - 1 >= it->second.size())
                mismatches.push_back({row, columns[k - 1], "", ""});
            else if (!sameNumber(it->second[k - 1], want[k]))
                mismatches.push_back({row, columns[k - 1], it->second[k - 1], likePrinted(want[k], it->second[k - 1])});
        }
        for (std::size_t k = want.size() - 1; k < it->second.size(); ++k)
            mismatches.push_back({row, "лишнее число", it->second[k], "—"});
    }
    if (!missing.empty())
        differences.push_back("в таблице выигрыша над циклом Ренкина нет " +
                              std::string(missing.size() == 1 ? "варианта " : "вариантов ") + variantList(missing));
    tellSection(section, mismatches, differences);
}

std::vector<std::string> numbersIn(const std::string& text) {
    static const std::regex number(R"(-?\d+([.,]\d+)?)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// The study's lines as one text, a blank for each line break.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    static const std::regex pageNumber(R"(стр\. \d+ из \d+)");
    for (const std::string& l : lines) {
        const std::string t = trimmed(l);
        if (t.empty() || std::regex_match(t, pageNumber)) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

// The words that lead to the k-th number of `text` (at most three, since
// the number before it), by which a difference names it; its place when
// none.
std::string wordsBefore(const std::string& text, std::size_t k) {
    static const std::regex number(R"(-?\d+([.,]\d+)?)");
    std::size_t previous = 0, at = 0, n = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it, ++n) {
        if (n == k) {
            at = static_cast<std::size_t>(it->position());
            break;
        }
        previous = static_cast<std::size_t>(it->position() + it->length());
    }
    std::vector<std::string> w = words(text.substr(previous, at - previous));
    std::vector<std::string> kept;
    for (const std::string& word : w) {
        std::string t = word;
        while (!t.empty() && std::string("=:;,.()+/").find(t.back()) != std::string::npos) t.pop_back();
        while (!t.empty() && std::string("=:;,.()+/").find(t.front()) != std::string::npos) t.erase(t.begin());
        if (!t.empty()) kept.push_back(t);
    }
    if (kept.size() > 3) kept.erase(kept.begin(), kept.end() - 3);
    std::string out;
    for (const std::string& t : kept) out += (out.empty() ? "" : " ") + t;
    return out.empty() ? "число " + std::to_string(k + 1) : out;
}

// A sentence of the report that states results, found (from `from` on) by
// its words before the first number, "=", ":" or "(" (after its step's
// number, if it has one); its numbers after those words compared in order
// with those of the computed sentence. `parts` names them.
void compareSentence(const std::string& section, const std::string& expected, const std::string& text,
                     std::size_t from, const std::vector<std::string>& parts, std::vector<std::string>& differences) {
    static const std::regex step(R"(^\d+\) )");
    std::smatch m;
    const std::size_t begin = std::regex_search(expected, m, step) ? m.length(0) : 0;
    std::size_t cut = expected.find_first_of("0123456789=:(", begin);
    if (cut == std::string::npos) cut = expected.size();
    const std::string label = trimmed(expected.substr(begin, cut - begin));
    const std::string rest = expected.substr(begin + label.size());
    const std::vector<std::string> want = numbersIn(rest);
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos) {
        differences.push_back(section + ": в отчёте нет строки «" + label + "»");
        return;
    }
    // The printed sentence, whose blanks may be wider than the computed one's.
    std::vector<std::string> got = numbersIn(text.substr(at + label.size(), 2 * expected.size() + 40));
    if (got.size() > want.size()) got.resize(want.size());
    std::vector<SectionMismatch> mismatches;
    for (std::size_t k = 0; k < want.size(); ++k) {
        const std::string part = k < parts.size() ? parts[k] : wordsBefore(rest, k);
        if (k >= got.size())
            mismatches.push_back({label, part, "", ""});
        else if (!sameNumber(got[k], want[k]))
            mismatches.push_back({label, part, got[k], likePrinted(want[k], got[k])});
    }
    tellSection(section, mismatches, differences);
}

// The maxima under the efficiency chart (the chart's own ticks are left
// alone: each sentence is found by its words).
void compareMaxima(const AssignmentRun& run, const std::string& text, std::vector<std::string>& differences) {
    const std::vector<std::string> parts{rt::kEfficiencyAxis, study::argumentInfo(run.request.Argument).name, "номер варианта"};
    for (const std::string& sentence : study::maximaTexts(run.request, run.result, "."))
        compareSentence("максимумы под графиком", sentence, text, 0, parts, differences);
}

// A balance table (of energy or of exergy): after its caption, the first
// line that starts with each row's label, its two numbers in order.
void compareBalanceTable(const std::string& section, const std::string& captionWords,
                         const std::vector<study::BalanceTableRow>& expected, const std::vector<std::string>& lines,
                         std::vector<std::string>& differences) {
    const auto caption = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(captionWords) != std::string::npos;
    });
    if (caption == lines.end()) {
        differences.push_back("в отчёте нет таблицы «" + captionWords + "»");
        return;
    }
    std::vector<SectionMismatch> mismatches;
    for (const study::BalanceTableRow& row : expected) {
        // A heading (the flows inside the cycle) holds no number to check.
        if (row.ideal.empty() && row.real.empty()) continue;
        const auto line = std::find_if(caption, lines.end(), [&](const std::string& l) {
            const std::string t = trimmed(l);
            return t.rfind(row.label, 0) == 0 && t.size() > row.label.size() && (t[row.label.size()] == ' ');
        });
        if (line == lines.end()) {
            differences.push_back(section + ": нет строки «" + row.label + "»");
            continue;
        }
        std::vector<std::string> cells;
        for (const std::string& w : words(trimmed(*line).substr(row.label.size())))
            if (isNumber(w) || w == "—") cells.push_back(w);
        const std::pair<const char*, const std::string*> columns[] = {{wt::kIdealCycle, &row.ideal},
                                                                      {wt::kRealCycle, &row.real}};
        for (std::size_t k = 0; k < 2; ++k) {
            if (k >= cells.size())
                mismatches.push_back({row.label, columns[k].first, "", ""});
            else if (!sameNumber(cells[k], *columns[k].second))
                mismatches.push_back({row.label, columns[k].first, cells[k], likePrinted(*columns[k].second, cells[k])});
        }
    }
    tellSection(section, mismatches, differences);
}

// A state point's value as the table of points writes it: pressures,
// entropy, dryness and flow to the fourth place, temperature and enthalpy
// to the second; nothing for a value not known.
std::optional<std::string> pointValue(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return fixed(*v, decimals);
}

// The table of state points: under each pass's title row, the first line
// that starts with each point's name, in the order of the points, its
// numbers in the order of the columns (those of an unknown value left out).
void compareStatePoints(const std::string& section, const tabl1::StatePointLog& log,
                        const std::vector<std::string>& lines, std::vector<std::string>& differences) {
    const std::string points = headingStem(rt::kPointsTable), balance = headingStem(rt::kBalanceTable);
    const auto caption = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(points) != std::string::npos;
    });
    if (caption == lines.end()) {
        differences.push_back("в отчёте нет таблицы «" + points + "»");
        return;
    }
    const auto end = std::find_if(caption, lines.end(), [&](const std::string& l) {
        return l.find(balance) != std::string::npos;
    });
    // The table's columns after the point's name.
    const wt::PointColumn* const columns = wt::kPointColumns + 1;
    std::vector<SectionMismatch> mismatches;
    const std::pair<const char*, const std::vector<tabl1::StatePoint>*> passes[] = {
        {wt::kRealCycle, &log.internal}, {wt::kIdealCycle, &log.thermal}};
    for (const auto& [title, points] : passes) {
        auto at = std::find_if(caption, end, [&](const std::string& l) { return trimmed(l).rfind(title, 0) == 0; });
        if (points->empty()) continue;
        if (at == end) {
            differences.push_back(section + ": нет строки «" + title + "»");
            continue;
        }
        for (const tabl1::StatePoint& p : *points) {
            const std::string row = std::string(title) + ", " + p.name;
            const auto line = std::find_if(at, end, [&](const std::string& l) {
                const std::string t = trimmed(l);
                return t.rfind(p.name, 0) == 0 && t.size() > p.name.size() && t[p.name.size()] == ' ';
            });
            if (line == end) {
                differences.push_back(section + ": нет строки «" + row + "»");
                continue;
            }
            at = line + 1;
            std::vector<std::string> printed;
            for (const std::string& w : words(trimmed(*line).substr(p.name.size())))
                if (isNumber(w)) printed.push_back(w);
            const std::optional<double> values[] = {p.p, p.t, p.h, p.s, p.x, p.flow};
            std::size_t next = 0;
            for (int c = 0; c < 6; ++c) {
                const std::optional<std::string> want = pointValue(values[c], columns[c].decimals);
                if (!want) continue;
                if (next >= printed.size())
                    mismatches.push_back({row, columns[c].header, "", ""});
                else if (!sameNumber(printed[next], *want))
                    mismatches.push_back({row, columns[c].header, printed[next], likePrinted(*want, printed[next])});
                ++next;
            }
        }
    }
    tellSection(section, mismatches, differences);
}

// The best variant's exergy balance at the report's t0, from its state
// points computed again; where the analysis is refused, the sentence with
// the program's message in place of the table.
void compareExergy(const AssignmentRun& run, int best, const tabl1::StatePointLog& log,
                   const tabl1::CycleResult& cycle, const std::vector<std::string>& part,
                   std::vector<std::string>& differences) {
    const std::string section = "эксергетический баланс варианта " + std::to_string(best);
    study::ExergyAnalysis exergy;
    try {
        exergy = study::exergyAnalysis(run.request.Scheme, log, study::kDefaultAmbient);
    } catch (const std::exception& e) {
        compareSentence(section,
                        filled(rt::kExergyRefused, {std::to_string(best), terba::failureText(e)}),
                        joined(part), 0, {}, differences);
        return;
    }
    if (!exergy.thermal && !exergy.internal) return;
    compareBalanceTable(section, headingStem(rt::kExergyTable),
                        study::exergyTableRows(exergy, cycle.KPDt, cycle.KPDi, "."), part, differences);
}

// The variant of highest KPDt worked step by step: its number in the
// heading, the steps, the energy balance and its first-law check, from the
// variant's state points computed again.
void compareBestVariant(const AssignmentRun& run, const std::vector<std::string>& lines,
                        std::vector<std::string>& differences) {
    const std::optional<int> best = study::bestVariant(run.request, run.result);
    if (!best) return;
    static const std::regex heading(R"(Расчёт варианта (\d+) с наибольшим КПДt)");
    std::size_t start = lines.size();
    for (std::size_t k = 0; k < lines.size() && start == lines.size(); ++k) {
        std::smatch m;
        if (!std::regex_search(lines[k], m, heading)) continue;
        start = k;
        if (m.str(1) != std::to_string(*best))
            differences.push_back("вариант с наибольшим КПДt: в отчёте " + m.str(1) + ", по расчёту " +
                                  std::to_string(*best));
    }
    if (start == lines.size()) {
        differences.push_back("в отчёте нет расчёта варианта " + std::to_string(*best) + " с наибольшим КПДt");
        return;
    }
    const std::vector<std::string> part(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end());
    tabl1::StatePointLog log;
    const tabl1::CycleResult cycle = study::observeVariant(run.request, run.result, *best, log);
    const study::EnergyBalance balance = study::energyBalance(run.request.Scheme, log);
    const std::string text = joined(part);
    const std::string section = "расчёт варианта " + std::to_string(*best);
    for (const std::string& step : study::workedSteps(run.request, run.result, *best, log, balance, cycle, "."))
        compareSentence(section, step, text, 0, {}, differences);
    compareStatePoints("параметры пара в точках цикла варианта " + std::to_string(*best), log, part, differences);
    compareBalanceTable("энергетический баланс варианта " + std::to_string(*best), headingStem(rt::kBalanceTable),
                        study::balanceTableRows(balance, cycle, "."), part, differences);
    compareExergy(run, *best, log, cycle, part, differences);
    const std::string check = study::firstLawText(balance, cycle, ".");
    const std::size_t table = text.find(headingStem(rt::kBalanceTable));
    if (!check.empty())
        compareSentence("энергетический баланс варианта " + std::to_string(*best), check, text,
                        table == std::string::npos ? 0 : table, {}, differences);
}

// The report's inputs against the assignment's: the selection, the switches
// and every field the assignment holds, by value.
void compareInputs(const study::Assignment& a, const study::StudyInput& got,
                   std::vector<std::string>& differences) {
    const study::StudyInput want = study::assignmentStudy(a);
    const auto& s = got.selection;
    const auto& w = want.selection;
    const auto differ = [&](const std::string& what, const std::string& was, const std::string& is) {
        differences.push_back(what + ": в отчёте " + was + ", в задании " + is);
    };
    if (s.Scheme != w.Scheme) differ("схема", std::to_string(s.Scheme), std::to_string(w.Scheme));
    if (s.Argument != w.Argument) differ("аргумент", std::to_string(s.Argument), std::to_string(w.Argument));
    if (s.FreshSteam != w.FreshSteam)
        differ("свежий пар", wt::kFreshSteamChoices[s.FreshSteam > 1.5].caption,
               wt::kFreshSteamChoices[w.FreshSteam > 1.5].caption);
    if (s.PumpWork != w.PumpWork) differ("работа сжатия", s.PumpWork ? "учтена" : "не учтена", w.PumpWork ? "учтена" : "не учтена");
    if (s.WetnessCoef != w.WetnessCoef)
        differ("потери от влажности", s.WetnessCoef ? "учтены" : "не учтены", w.WetnessCoef ? "учтены" : "не учтены");
    std::vector<Field> held = study::assignmentFields(a.Scheme, a.Argument, a.FreshSteam);
    held.push_back(Field::Nvar);
    for (Field f : held) {
        const std::string was = got.fields.text(f), is = want.fields.text(f);
        bool same = false;
        try {
            same = study::readReal(was, ".") == study::readReal(is, ".");
        } catch (const study::ConversionError&) {
        }
        if (!same) differ(study::fieldCaption(f), was.empty() ? "пусто" : was, is);
    }
}

}  // namespace

CheckOutcome checkReport(const ReportText& report,
                         const std::optional<std::map<std::string, std::string>>& key) {
    CheckOutcome out;
    out.student = labelled(report.lines, trimmed(rt::kStudent)).value_or(labelled(report.lines, "Студент:").value_or(""));
    const std::optional<std::string> printedCode = labelled(report.lines, "Код задания:");
    if (!printedCode) {
        out.differences.push_back("в тексте отчёта нет кода задания");
        return out;
    }
    out.code = *printedCode;
    study::Assignment a;
    try {
        a = study::decodeAssignment(out.code);
        out.code = study::encodeAssignment(a);
    } catch (const study::AssignmentError& e) {
        out.differences.push_back(std::string("код задания в отчёте не читается: ") + e.what());
        return out;
    }
    if (key) {
        const auto it = key->find(out.student);
        if (it == key->end())
            out.differences.push_back("студента «" + out.student + "» нет в ключе группы");
        else if (it->second != out.code) {
            std::string owner;
            for (const auto& [name, code] : *key)
                if (code == out.code) owner = name;
            out.differences.push_back("код задания не тот, что выдан этому студенту (" + it->second + ")" +
                                      (owner.empty() ? std::string(", и не из этой группы")
                                                     : ": это задание студента «" + owner + "»"));
        }
    }
    // The inputs the report was computed from, as it carries them: the study
    // opened from this code.
    int number = 1;
    if (!report.inputs) {
        out.differences.push_back("в отчёте нет копии входных данных");
    } else {
        const std::vector<study::ReportedStudy> studies = study::readReportInputs(*report.inputs);
        const auto same = [&](const std::string& code) {
            try {
                return study::encodeAssignment(study::decodeAssignment(code)) == out.code;
            } catch (const study::AssignmentError&) {
                return false;
            }
        };
        const auto it = std::find_if(studies.begin(), studies.end(),
                                     [&](const study::ReportedStudy& s) { return same(s.assignment); });
        if (it == studies.end()) {
            out.differences.push_back("в отчёте нет исследования, открытого по этому коду");
        } else {
            number = it->number;
            const std::size_t before = out.differences.size();
            compareInputs(a, it->input, out.differences);
            out.inputsRight = out.differences.size() == before;
        }
    }
    // The numbers, against the study of the code computed again.
    const AssignmentRun run = runAssignment(a);
    const std::size_t before = out.differences.size();
    const auto rows = resultRows(report.lines, a.Nvar, number);
    std::vector<Mismatch> mismatches;
    std::vector<int> missing;
    for (int v = 1; v <= std::min(a.Nvar, study::kTableVariants); ++v) {
        const auto it = rows.find(v);
        if (it == rows.end())
            missing.push_back(v);
        else
            compareRow(v, it->second, expectedRow(run, v, it->second.size()), mismatches);
    }
    if (!missing.empty())
        out.differences.push_back("в таблице результатов нет " +
                                  std::string(missing.size() == 1 ? "варианта " : "вариантов ") +
                                  variantList(missing));
    tellMismatches(mismatches, out.differences);
    const std::vector<std::string> lines = studyLines(report.lines, number);
    compareMaxima(run, joined(lines), out.differences);
    compareGainTable(run, lines, out.differences);
    compareBestVariant(run, lines, out.differences);
    out.numbersRight = out.differences.size() == before;
    return out;
}

}  // namespace assign

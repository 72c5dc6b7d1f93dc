/*
 * Prints the state points of both passes as text or csv. Both forms take their headings from
 * header() and their rows from cells(), which follow the same column table. The text form gathers
 * a whole pass before printing, since a column's width depends on every row; the csv form gathers
 * the whole output and writes it once.
 */
#include "PointsOutput.h"

#include "Output.h"
#include "PassTables.h"
#include "study/Study.h"
#include "study/WindowTexts.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace cli {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The columns and their decimals as the cycle window's table has them.
using study::window::kPointColumns;

std::vector<std::string> header() {
    std::vector<std::string> h;
    for (const study::window::PointColumn& c : kPointColumns) h.push_back(c.header);
    return h;
}

std::vector<std::string> cells(const tabl1::StatePoint& p, const std::string& sep) {
    // The order must match kPointColumns after its first column, the name: values[0] takes its
    // decimals from kPointColumns[1]. The assertion below catches a differing count, not a
    // differing order.
    const std::optional<double> values[] = {p.p, p.t, p.h, p.s, p.x, p.flow};
    static_assert(std::size(values) + 1 == std::size(kPointColumns));
    std::vector<std::string> row{p.name};
    // A value the point lacks becomes an empty cell, so later values stay under their own
    // headings.
    for (std::size_t c = 0; c < std::size(values); ++c)
        row.push_back(values[c] ? study::fixedText(*values[c], kPointColumns[c + 1].decimals,
                                                   study::window::kPointDigits, sep)
                                : std::string());
    return row;
}

struct Pass {
    const PassName& name;
    const std::vector<tabl1::StatePoint>& points;
};

std::vector<Pass> passes(const tabl1::StatePointLog& log) {
    return {{kThermalPass, log.thermal}, {kInternalPass, log.internal}};
}

}  // namespace

void printPointsText(const tabl1::StatePointLog& log, const std::string& sep) {
    bool first = true;
    for (const Pass& pass : passes(log)) {
        if (!first) std::printf("\n");
        first = false;
        std::printf("%s\n", pass.name.title);
        Rows rows{header()};
        for (const tabl1::StatePoint& p : pass.points) rows.push_back(cells(p, sep));
        printAligned(rows, FirstColumn::Names);
    }
}

void printPointsCsv(const tabl1::StatePointLog& log, const std::string& sep) {
    std::string out = "Цикл";
    for (const std::string& h : header()) out += ";" + h;
    out += "\n";
    // A pass without points adds no lines here, while the text form still prints its title and
    // headings.
    for (const Pass& pass : passes(log)) {
        for (const tabl1::StatePoint& p : pass.points) {
            out += pass.name.word;
            for (const std::string& c : cells(p, sep)) out += ";" + c;
            out += "\n";
        }
    }
    std::fputs(out.c_str(), stdout);
}

}  // namespace cli

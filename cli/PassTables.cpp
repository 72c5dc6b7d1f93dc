/*
 * Prints the tables of a cycle's passes from rows already computed. Both printers get their cells
 * from cellsOf, which gives the label, the value per fresh steam and the value per boiler steam,
 * in the order of the headings they write. They differ over a pass without rows: the text form
 * names it as not computed, the csv form leaves it out.
 */
#include "PassTables.h"

#include "Output.h"
#include "study/WindowTexts.h"

#include <cstdio>

namespace cli {

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows cellsOf(const std::vector<study::BalanceRow>& rows, const std::string& sep) {
    Rows cells;
    for (const study::BalanceRow& r : rows)
        cells.push_back({r.label, study::balanceText(r, r.perFreshSteam, sep),
                         study::balanceText(r, r.perBoilerSteam, sep)});
    return cells;
}

}  // namespace

void printPassesText(const std::vector<PassTable>& passes, const std::string& sep) {
    bool first = true;
    for (const PassTable& pass : passes) {
        if (!first) std::printf("\n");
        first = false;
        if (!pass.rows) {
            std::printf("%s %s\n", pass.name.title, study::window::kNotComputed);
            continue;
        }
        std::printf("%s\n", pass.name.title);
        Rows cells{{study::window::kItem, study::kPerFreshSteam, study::kPerBoilerSteam}};
        for (auto& row : cellsOf(*pass.rows, sep)) cells.push_back(std::move(row));
        printAligned(cells, FirstColumn::Names);
    }
}

void printPassesCsv(const std::vector<PassTable>& passes, const std::string& sep) {
    // The heading line is written even when no pass has rows. Semicolons keep the fields apart
    // when sep is a comma.
    std::string out = std::string("Цикл;") + study::window::kItem + ";" + study::kPerFreshSteam + ";" +
                      study::kPerBoilerSteam + "\n";
    for (const PassTable& pass : passes) {
        if (!pass.rows) continue;
        for (const auto& row : cellsOf(*pass.rows, sep))
            out += std::string(pass.name.word) + ";" + row[0] + ";" + row[1] + ";" + row[2] + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

}  // namespace cli

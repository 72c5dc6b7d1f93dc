/*
 * Turns one pass's balance into labelled rows, and a row's value into text. balanceRows walks the
 * balance lines in their stored order, puts the ready-made totals between them and ends with three
 * check rows. It relies on that order: heat lines side by side, the pumps after the sections,
 * inside flows last.
 */
#include "BalanceTable.h"

#include "Study.h"

#include <algorithm>
#include <cmath>

namespace study {

namespace {

std::string lineLabel(const BalanceLine& l) {
    switch (l.kind) {
        case BalanceKind::Boiler: return "Теплота в котле";
        case BalanceKind::Reheater: return "Теплота в " + l.name;
        case BalanceKind::Section: return "Работа " + (l.name == "Турбина" ? std::string("турбины") : l.name);
        case BalanceKind::Pumps: return "Работа насосов";
        case BalanceKind::Condenser: return "Теплота, отведенная в конденсаторе";
        case BalanceKind::Remainder: return "Невязка баланса";
        case BalanceKind::Returned: return l.name + " в питательную воду, сверх конденсата";
        case BalanceKind::Heating: return "Теплота, отданная греющим паром в " + l.name;
    }
    return l.name;
}

bool isHeat(BalanceKind k) { return k == BalanceKind::Boiler || k == BalanceKind::Reheater; }
bool isInside(BalanceKind k) { return k == BalanceKind::Returned || k == BalanceKind::Heating; }

}  // namespace

std::vector<BalanceRow> balanceRows(const PassBalance& b, double efficiency,
                                    const std::string& efficiencyName) {
    std::vector<BalanceRow> rows;
    const auto line = [&](BalanceRow::Kind kind, const std::string& label, double value) {
        // With boilerSteam 1.1, a value of 2200 kJ gives 2000 in the second column.
        rows.push_back({kind, label, value, value / b.boilerSteam});
    };
    // A ratio is the same in both normalisations, so it is not divided by boilerSteam.
    const auto check = [&](const std::string& label, double value) {
        rows.push_back({BalanceRow::Kind::Check, label, value, value});
    };
    const auto heatLines = std::count_if(b.lines.begin(), b.lines.end(),
                                         [](const BalanceLine& l) { return isHeat(l.kind); });
    bool inside = false;
    // Each total follows the lines it sums.
    for (std::size_t k = 0; k < b.lines.size(); ++k) {
        const BalanceLine& l = b.lines[k];
        if (heatLines == 1 && isHeat(l.kind)) {
            // The boiler alone: its heat is the heat added, one row.
            line(BalanceRow::Kind::Total, "Подведенная теплота (в котле)", b.heatAdded);
            continue;
        }
        // The flag puts the heading once, before the first inside flow.
        if (isInside(l.kind) && !inside) {
            rows.push_back({BalanceRow::Kind::Heading, kInsideFlows, 0, 0});
            inside = true;
        }
        // What a stream brings into the feed water is counted from the
        // condensate, which the feed water would be without it.
        const double value = l.kind == BalanceKind::Returned ? l.value - l.flow * b.condensate : l.value;
        // A returned stream of 0.1 kg at 700 kJ/kg is stored as 70; with condensate at 140 it
        // shows 70 − 14 = 56.
        line(BalanceRow::Kind::Line, lineLabel(l), value);
        // True on the last line of the heat run; the size test comes first so that k + 1 is never
        // read past the end.
        const bool heatEnds = isHeat(l.kind) && (k + 1 == b.lines.size() || !isHeat(b.lines[k + 1].kind));
        if (heatEnds) line(BalanceRow::Kind::Total, "Подведенная теплота", b.heatAdded);
        if (l.kind == BalanceKind::Pumps) line(BalanceRow::Kind::Total, "Полезная работа", b.netWork);
    }
    check("Полезная работа / подведенная теплота", b.efficiency());
    check(efficiencyName + " варианта", efficiency);
    // Positive when the balance gives the higher efficiency.
    check("Расхождение", b.efficiency() - efficiency);
    return rows;
}

std::string balanceText(const BalanceRow& row, double value, const std::string& sep) {
    if (row.kind == BalanceRow::Kind::Heading) return {};
    const int decimals = row.kind == BalanceRow::Kind::Check ? kCheckDecimals : kBalanceDecimals;
    // The cap of 17 significant digits cuts decimals only beyond 15 integer digits for kJ/kg
    // values, or 5 for ratios.
    return fixedText(value, decimals, 17, sep);
}

}  // namespace study

/*
 * Words a PassExergy for display: exergyRows walks its lines in the order given and labels them
 * through exergyLabel, while largestLosses picks out and ranks the destructions. The order of the
 * rows and their Total and Check kinds matter to the report too, where exergyTableRows takes the
 * last Total for the closure.
 */
#include "ExergyTable.h"

#include <algorithm>

namespace study {

namespace {

// "К" of "Насос К".
std::string suffix(const std::string& name, const std::string& prefix) {
    // Searching backwards from position 0 tests just the start of the name; a name without the
    // prefix comes back whole.
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

}  // namespace

std::string exergyLabel(const ExergyLine& l) {
    switch (l.kind) {
        case ExergyKind::Boiler: return "Эксергия теплоты в котле";
        case ExergyKind::Reheater: return "Эксергия теплоты в " + l.name;
        case ExergyKind::Condenser: return "Отведено в конденсаторе";
        case ExergyKind::Section:
            return "Потеря в " + (l.name == "Турбина" ? std::string("турбине") : l.name);
        case ExergyKind::SteamReheater: return "Потеря в " + l.name;
        case ExergyKind::Pump: return "Потеря в насосе " + suffix(l.name, "Насос ");
        case ExergyKind::Separator: return "Потеря в сепараторе " + suffix(l.name, "Сепаратор ");
        // Mixing and PressureDrop land here, their names serving as labels unchanged.
        default: return l.name;
    }
}

std::vector<BalanceRow> exergyRows(const PassExergy& e, double efficiency,
                                   const std::string& efficiencyName) {
    std::vector<BalanceRow> rows;
    const auto row = [&](BalanceRow::Kind kind, const std::string& label, double value) {
        rows.push_back({kind, label, value, value / e.boilerSteam});
    };
    // An efficiency is a ratio, so both normalisations hold the same figure.
    const auto check = [&](const std::string& label, double value) {
        rows.push_back({BalanceRow::Kind::Check, label, value, value});
    };
    bool suppliedShown = false;
    for (const ExergyLine& l : e.lines) {
        const bool supplied = l.kind == ExergyKind::Boiler || l.kind == ExergyKind::Reheater;
        // The supplied total goes in before the first line that is not supplied, which works
        // because PassExergy lists the supplied lines first.
        if (!supplied && !suppliedShown) {
            row(BalanceRow::Kind::Total, "Подведенная эксергия", e.supplied);
            suppliedShown = true;
        }
        row(BalanceRow::Kind::Line, exergyLabel(l), l.value);
    }
    row(BalanceRow::Kind::Total, "Разрушено всего", e.destroyed);
    row(BalanceRow::Kind::Total, "Полезная работа", e.netWork);
    row(BalanceRow::Kind::Total, "Невязка баланса эксергии", e.closure());
    check("ηex = полезная работа / подведенная эксергия", e.efficiency());
    check(efficiencyName + " варианта", efficiency);
    return rows;
}

std::vector<ExergyLine> largestLosses(const PassExergy& e) {
    std::vector<ExergyLine> losses;
    for (const ExergyLine& l : e.lines)
        if (isDestruction(l.kind)) losses.push_back(l);
    std::stable_sort(losses.begin(), losses.end(),
                     [](const ExergyLine& a, const ExergyLine& b) { return a.value > b.value; });
    return losses;
}

}  // namespace study

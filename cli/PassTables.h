// The two passes of a cycle (the ideal one, then the real one) as the
// console prints their tables of rows: text and csv.
#pragma once

#include "study/BalanceTable.h"
#include "study/WindowTexts.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// A pass's names: its title in text, its word in csv, and the name of the
// efficiency the study kept for it.
struct PassName {
    const char* title;
    const char* word;
    const char* efficiencyName;
};
inline constexpr PassName kThermalPass{study::window::kIdealCycle, "идеальный", "КПДt"};
inline constexpr PassName kInternalPass{study::window::kRealCycle, "действительный", "КПДi"};

// One pass's rows; none when the pass stopped.
struct PassTable {
    const PassName& name;
    std::optional<std::vector<study::BalanceRow>> rows;
};

// The passes one after another, a blank line between them, each under its
// title: the rows in aligned columns with the locale's separator; a pass
// that stopped shows only its title and "не рассчитан".
void printPassesText(const std::vector<PassTable>& passes, const std::string& sep);
// One table: the pass, the row, its two values, separated by semicolons.
void printPassesCsv(const std::vector<PassTable>& passes, const std::string& sep);

}  // namespace cli

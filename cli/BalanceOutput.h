// The energy balance of one variant in the console's three formats.
#pragma once

#include "study/EnergyBalance.h"

#include <optional>
#include <string>

namespace cli {

// The variant's balance with the efficiencies the study kept for it.
struct VariantBalance {
    study::EnergyBalance balance;
    std::optional<double> KPDt, KPDi;
};

// Two blocks, the ideal cycle then the real one, each under its title: the
// rows in aligned columns with the locale's separator; a pass that stopped
// shows only its title and "не рассчитан".
void printBalanceText(const VariantBalance& b, const std::string& sep);
// One table: the pass, the row, its two values, separated by semicolons.
void printBalanceCsv(const VariantBalance& b, const std::string& sep);
// {"thermal": {...}, "internal": {...}} (null for a pass that stopped), each
// with "boilerSteam", "heatAdded", "netWork", "rejected", "remainder",
// "efficiency" (net work over heat added), "KPD" (the study's) and "lines":
// [{"kind", "name", "perFreshSteam", "perBoilerSteam"}], 17 significant digits.
std::string balanceJson(const VariantBalance& b, const std::string& indent);

}  // namespace cli

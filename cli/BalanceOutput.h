// The energy balance of one variant in the console's text and csv (its json is
// the study's answer, console/StudyAnswer.h).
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

}  // namespace cli

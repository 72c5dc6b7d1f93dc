// The exergy analysis of one variant in the console's three formats.
#pragma once

#include "study/Exergy.h"

#include <optional>
#include <string>

namespace cli {

// The variant's analysis with the efficiencies the study kept for it.
struct VariantExergy {
    study::ExergyAnalysis exergy;
    double ambient;  // T0, °C
    std::optional<double> KPDt, KPDi;
};

// Two blocks, the ideal cycle then the real one, under a line naming T0:
// the rows in aligned columns with the locale's separator; a pass that
// stopped shows only its title and "не рассчитан".
void printExergyText(const VariantExergy& e, const std::string& sep);
// One table: the pass, the row, its two values, separated by semicolons.
void printExergyCsv(const VariantExergy& e, const std::string& sep);
// {"ambient": T0, "thermal": {...}, "internal": {...}} (null for a pass that
// stopped), each with "boilerSteam", "supplied", "netWork", "condenser",
// "destroyed", "closure", "efficiency" (ηex), "KPD" (the study's) and
// "lines": [{"kind", "name", "label", "perFreshSteam", "perBoilerSteam"}],
// 17 significant digits.
std::string exergyJson(const VariantExergy& e, const std::string& indent);

}  // namespace cli

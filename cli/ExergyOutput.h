// The exergy analysis of one variant in the console's text and csv (its json is
// the study's answer, console/StudyAnswer.h).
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

}  // namespace cli

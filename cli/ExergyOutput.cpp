/*
 * Prints one variant's exergy analysis. Each pass is paired with its names and efficiency, and the
 * rows from study::exergyRows go to the pass printers. The text form opens with the ambient
 * temperature; the csv form is the table alone and does not carry it.
 */
#include "ExergyOutput.h"

#include "study/ExergyTable.h"
#include "study/Study.h"
#include "PassTables.h"

#include <cstdio>

namespace cli {

namespace {

// The references point into the caller's VariantExergy and the constant pass names, so a Pass must
// not outlive that variant.
struct Pass {
    const PassName& name;
    const std::optional<study::PassExergy>& exergy;
    std::optional<double> efficiency;
};

std::vector<Pass> passes(const VariantExergy& e) {
    return {{kThermalPass, e.exergy.thermal, e.KPDt}, {kInternalPass, e.exergy.internal, e.KPDi}};
}

std::vector<PassTable> tables(const VariantExergy& e) {
    std::vector<PassTable> out;
    for (const Pass& pass : passes(e)) {
        out.push_back({pass.name, std::nullopt});
        if (pass.exergy)
            out.back().rows = study::exergyRows(*pass.exergy, pass.efficiency.value_or(0),
                                                pass.name.efficiencyName);
    }
    return out;
}

std::string ambientText(double ambient, const std::string& sep) {
    return "Температура окружающей среды t0 = " + study::fixedText(ambient, 2, 17, sep) + " °C";
}

}  // namespace

void printExergyText(const VariantExergy& e, const std::string& sep) {
    // The ambient line stands apart from the passes as they do from each other.
    std::printf("%s\n\n", ambientText(e.ambient, sep).c_str());
    printPassesText(tables(e), sep);
}

void printExergyCsv(const VariantExergy& e, const std::string& sep) {
    printPassesCsv(tables(e), sep);
}

}  // namespace cli

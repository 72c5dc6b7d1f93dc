// The energy balance of a variant as the table that the cycle window, the
// console and the report show: labelled rows of both normalisations, the
// totals, and the first-law check against the variant's efficiency.
#pragma once

#include "EnergyBalance.h"

#include <string>
#include <vector>

namespace study {

struct BalanceRow {
    enum class Kind { Line, Total, Heading, Check };  // a Heading has no values
    Kind kind;
    std::string label;      // "Теплота в котле", "Работа ЦВД", …
    double perFreshSteam;   // kJ/kg; a Check row holds a ratio in both
    double perBoilerSteam;
};

// Column titles of the two normalisations. The first counts per kg of the
// steam entering the HP cylinder: where fresh steam also heats a reheater,
// the boiler raises more than that.
inline constexpr const char* kPerFreshSteam = "на 1 кг пара на входе в ЦВД, кДж/кг";
inline constexpr const char* kPerBoilerSteam = "на 1 кг пара из котла, кДж/кг";
// Digits after the separator of kJ/kg values and of the check's ratios.
inline constexpr int kBalanceDecimals = 2;
inline constexpr int kCheckDecimals = 12;

// Heat added line by line and in all (one row where the boiler adds it
// alone), the section works, the pumps and the net work, the condenser, the
// remainder; under the heading of the flows inside the cycle, which no sum
// holds, the heat each drain and reheater condensate brings into the feed
// water above the condensate's enthalpy and the heat the heating steam gives
// up in each live-steam reheater; then net work over heat added, the
// variant's efficiency `efficiency` (KPDt for the ideal pass, KPDi for the
// real one, named by `efficiencyName`) and their difference.
std::vector<BalanceRow> balanceRows(const PassBalance& balance, double efficiency,
                                    const std::string& efficiencyName);

// The heading of the flows inside the cycle.
inline constexpr const char* kInsideFlows = "Внутренние потоки, в баланс не входят:";

// The text of a row's value in the locale's separator; a heading's is empty.
std::string balanceText(const BalanceRow& row, double value, const std::string& decimalSeparator);

}  // namespace study

// The energy balance of one variant: where the heat added in the boiler and
// the gas reheaters goes, pass by pass, found from the variant's state
// points alone.
//
// Every value is in kJ per kg of the steam entering the HP cylinder; divided
// by boilerSteam it is per kg of steam raised in the boiler, which differs
// where fresh steam also heats a reheater (schemes 6 to 9).
// Net work over heat added is the pass's efficiency: the calculator forms the
// same sums from the same states, so the ratio is its KPDt or KPDi to
// rounding.
#pragma once

#include "cycles/Tabl1.h"

#include <optional>
#include <string>
#include <vector>

namespace study {

enum class BalanceKind {
    Boiler,     // heat added in the boiler, feed water to fresh steam
    Reheater,   // heat added in a gas reheater
    Section,    // work of one cylinder section
    Pumps,      // work taken by all pumps (a positive number, subtracted)
    Condenser,  // heat rejected in the condenser
    Remainder,  // heat added − net work − heat rejected
    Returned,   // enthalpy that a drain or a reheater's condensate brings into the feed water
    Heating,    // heat that the heating steam gives up in a live-steam reheater stage
};

// The kind's word in machine-read answers (the console's and the browser core's JSON).
const char* balanceKindWord(BalanceKind kind);

struct BalanceLine {
    BalanceKind kind;
    std::string name;  // "Котел", "ПП1", "ЦВД", "Сепарат С", …
    double value;      // kJ per kg of the steam entering the HP cylinder
    double flow = 0;   // a returned stream's mass, kg per kg of that steam
};

struct PassBalance {
    double boilerSteam = 1;  // kg raised in the boiler per kg of fresh steam
    double heatAdded = 0;    // boiler and gas reheaters
    double netWork = 0;      // sections less pumps
    double rejected = 0;     // condenser
    // What the model leaves unbalanced: the dry saturated inlet steam of the
    // cylinder behind a separator taken at a lower pressure than the
    // separator's (schemes 4 and 5, real cycle), and the bleed flow of the
    // two-stage reheat, which its iteration settles only to 1 % (schemes 7
    // and 9, both cycles). Zero to rounding elsewhere.
    double remainder = 0;
    double condensate = 0;  // enthalpy of the condensate leaving the condenser, kJ/kg
    // In the order: heat added, section works, pumps, condenser, remainder,
    // then what returns to the feed water and what the heating steam gives up
    // in each live-steam reheater: flows inside the cycle, not in the sums.
    std::vector<BalanceLine> lines;

    double efficiency() const { return netWork / heatAdded; }
};

struct EnergyBalance {
    std::optional<PassBalance> thermal;   // empty: the pass stopped
    std::optional<PassBalance> internal;
};

// The balance of one pass of a scheme of the catalogue from its state
// points, summed over the scheme's process graph. An empty list (a pass that
// stopped) gives nothing. Throws std::out_of_range for another scheme and
// std::invalid_argument when a state the scheme's graph names is missing.
std::optional<PassBalance> passBalance(int scheme, const std::vector<tabl1::StatePoint>& points);

EnergyBalance energyBalance(int scheme, const tabl1::StatePointLog& log);

}  // namespace study

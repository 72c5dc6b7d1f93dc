// The exergy analysis of one variant: where the plant loses its ability to
// do work, process by process, found from the variant's state points alone.
//
// The flow exergy of a state is e = (h − h0) − T0·(s − s0), the environment
// being water at T0 and p0. The analysis walks the scheme's process graph
// (its row in the catalogue: the boiler, the gas reheaters, the cylinder
// sections, the pumps, the separators, the steam reheaters, the pressure
// drops, the mixings into the feed water and the condenser). A process that
// conserves mass gives up ΔE = ΔH + T0·ΔS of exergy, ΔH the enthalpy it
// takes in less what it gives out and ΔS the entropy it gives out less what
// it takes in: the boiler and the gas reheaters supply −ΔE, a section
// delivers its work ΔH and destroys T0·ΔS, a pump takes its work −ΔH and
// destroys T0·ΔS, the condenser carries ΔE to the cooling water and every
// other process destroys ΔE. Since every state leaves one process and enters
// another with the same flow, supplied = net work + condenser + destroyed.
//
// Values are in kJ per kg of fresh steam (the steam entering the HP
// cylinder); divided by boilerSteam they are per kg of steam raised in the
// boiler, as in the energy balance.
#pragma once

#include "cycles/Tabl1.h"

#include <optional>
#include <string>
#include <vector>

namespace study {

// The environment of the analysis.
inline constexpr double kDefaultAmbient = 20;   // °C
inline constexpr double kAmbientPressure = 0.1; // MPa

enum class ExergyKind {
    Boiler,         // supplied: gained by the working fluid in the boiler
    Reheater,       // supplied: gained in a gas reheater
    Section,        // destroyed in a cylinder section
    Pump,           // destroyed in a pump
    Separator,      // destroyed in a moisture separator and its drain's split
    SteamReheater,  // destroyed between the heating steam and the heated steam
    PressureDrop,   // destroyed by a path loss (dPспп)
    Mixing,         // destroyed where a drain or a condensate joins the feed water
    Condenser,      // carried to the cooling water
};

// The kind's word in machine-read answers (the console's and the browser core's JSON).
const char* exergyKindWord(ExergyKind kind);

// True for the kinds whose value is exergy destroyed.
bool isDestruction(ExergyKind kind);

struct ExergyLine {
    ExergyKind kind;
    std::string name;  // "Котел", "ЦВД", "Насос К", "Смешение: сепарат С", …
    double value;      // kJ per kg of fresh steam
};

struct PassExergy {
    double ambient = kDefaultAmbient;  // T0, °C
    double boilerSteam = 1;  // kg raised in the boiler per kg of fresh steam
    double supplied = 0;     // boiler and gas reheaters
    double netWork = 0;      // sections less pumps, as in the energy balance
    double condenser = 0;    // carried to the cooling water
    double destroyed = 0;    // the sum of every destruction
    // In the order: supplied, then the processes along the steam's path,
    // the condenser among them where the steam meets it.
    std::vector<ExergyLine> lines;

    double efficiency() const { return netWork / supplied; }
    // supplied − net work − condenser − destroyed: zero to rounding.
    double closure() const { return supplied - netWork - condenser - destroyed; }
};

struct ExergyAnalysis {
    std::optional<PassExergy> thermal;  // empty: the pass stopped
    std::optional<PassExergy> internal;
};

// Flow exergy of a state of enthalpy h kJ/kg and entropy s kJ/(kg·K) in the
// environment at `ambient` °C and kAmbientPressure, kJ/kg.
double flowExergy(double h, double s, double ambient);

// Entropy kJ/(kg·K) of water or steam at p MPa and h kJ/kg, consistent
// with the forward equations h(p, T) and s(p, T) to rounding (the analysis
// takes every state's entropy from here, not from the logged s).
double stateEntropy(double p, double h);

// The analysis of one pass of a scheme of the catalogue from its state
// points at T0 = `ambient` °C. An empty list (a pass that stopped) gives nothing. Throws
// terba::Failure (the message in Russian) for T0 outside 0 °C up to the
// condensing temperature and for a pass whose pumps take no work (water at
// the boiler's pressure that no pump raised has no exergy of its own to
// show); throws for a property outside its range (mirtel::PropertyError);
// std::out_of_range for another scheme
// and std::invalid_argument when a state of the scheme's graph is missing.
std::optional<PassExergy> passExergy(int scheme, const std::vector<tabl1::StatePoint>& points,
                                     double ambient = kDefaultAmbient);

ExergyAnalysis exergyAnalysis(int scheme, const tabl1::StatePointLog& log,
                              double ambient = kDefaultAmbient);

}  // namespace study

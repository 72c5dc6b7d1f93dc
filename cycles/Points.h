// The state points of every scheme: one enumerator for each state any
// calculator reports, and one table of their names (the texts the program
// shows) and of the symbols the formulas give them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tabl1 {

enum class Point {
    Fresh,              // fresh steam at the boiler's outlet
    TurbineExit,        // the one turbine of the Rankine cycle
    BleedChamber,       // the HP chamber the reheater's bleed leaves
    Bleed,              // the bleed steam on its way to reheater stage 1
    HPExit,
    SepInlet,           // the one separator: wet steam, dry steam, water, water behind its pump
    SepSteam,
    SepWater,
    Sep1Inlet,          // separator 1 of two
    Sep1Steam,
    Sep1Water,
    Reheated,           // behind the one reheater, gas or steam
    Reheated1,          // behind reheater 1 and 2 (gas) or stage 1 and 2 (steam)
    Reheated2,
    IPInlet,
    IPExit,
    Sep2Inlet,          // separator 2 of two
    Sep2Steam,
    Sep2Water,
    LPInlet,
    LPExit,
    HeatingSteam,       // the live steam of the one steam reheater and its condensate
    HeatingCondensate,
    Stage1Condensate,   // the bleed condensed in stage 1
    Stage2Heating,      // the live steam of stage 2 and its condensate
    Stage2Condensate,
    Condensate,         // the condenser's outlet
    Pumped,             // the condensate behind its pump
    SepPumped,          // the drains and stage 1's condensate behind their pumps
    Sep1Pumped,
    Sep2Pumped,
    Stage1Pumped,
    Feed,               // the feed water entering the boiler
};

inline constexpr std::size_t kPointCount = static_cast<std::size_t>(Point::Feed) + 1;

struct PointInfo {
    Point point;
    const char* name;    // "Свежий пар", "Выход ЦВД", …
    const char* symbol;  // in the formulas and the theory's figures; "" for none
};

// The row of a point.
const PointInfo& pointInfo(Point point);

inline const char* pointName(Point point) { return pointInfo(point).name; }
inline const char* pointSymbol(Point point) { return pointInfo(point).symbol; }

// The point of that name, if any.
std::optional<Point> pointNamed(std::string_view name);

}  // namespace tabl1

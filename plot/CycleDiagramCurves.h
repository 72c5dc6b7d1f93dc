// The lines of a cycle diagram, in plain numbers: the saturation dome and the
// processes between the state points of one pass, each sampled densely
// enough to be drawn as a curve. No window here.
#pragma once

#include "cycles/Tabl1.h"

#include <string>
#include <vector>

namespace diagram {

// One state of a line: s kJ/(kg·K), t °C, h kJ/kg.
struct CurvePoint {
    double s;
    double t;
    double h;
};
using Curve = std::vector<CurvePoint>;

// Saturated water from the triple point up to the critical point, then
// saturated steam back down to the triple point: one line over the dome.
Curve saturationDome();

// How a process joins two named states.
enum class Leg {
    Adiabatic,  // turbine section or pump: along the line of constant efficiency
    Isobaric,   // heating, condensing, reheating, mixing, pressure loss
    Jump,       // separation: the steam and the water leave the wet state at once
};

// The processes of one pass as lines, along the scheme's process graph (its
// row in the catalogue): the main loop from the fresh steam round to the
// feed water and back, then each side stream (separator drains, heating
// steam and bleeds) to where it joins the feed water. A process whose ends
// the pass did not report, or whose ends have no t or s, breaks its line
// there.
struct CycleLine {
    bool sideStream = false;
    Curve points;
};
std::vector<CycleLine> cycleLines(int scheme, const std::vector<tabl1::StatePoint>& pass);

// One process from `from` to `to`, its ends being the points' own states.
// A state between them that the property unit cannot give is left out; an
// end without t or s is left out too.
Curve processCurve(Leg leg, const tabl1::StatePoint& from, const tabl1::StatePoint& to);

// The points of one pass that get a label: one per distinct state (the
// first name reported for it), so that a state passed on unchanged, such as
// a cylinder exit that is also the separator's inlet, is named once.
std::vector<const tabl1::StatePoint*> labelledPoints(const std::vector<tabl1::StatePoint>& pass);

}  // namespace diagram

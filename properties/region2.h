// Region 2 (steam) sums; H2_PT, S2_PT and V2_PT return exactly these values.
#pragma once

namespace mirtel {

double region2_h(double p, double t);  // p MPa, t °C → h kJ/kg
double region2_s(double p, double t);  // p MPa, t °C → s kJ/(kg·K)
double region2_v(double p, double t);  // p MPa, t °C → v m³/kg

}  // namespace mirtel

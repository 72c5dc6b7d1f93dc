// Region 1 (compressed liquid) sums, without the subcooling check of HW_PT,
// SW_PT and VW_PT. The checked functions return exactly these values.
#pragma once

namespace mirtel {

double region1_h(double p, double t);  // p MPa, t °C → h kJ/kg
double region1_s(double p, double t);  // p MPa, t °C → s kJ/(kg·K)
double region1_v(double p, double t);  // p MPa, t °C → v m³/kg

}  // namespace mirtel

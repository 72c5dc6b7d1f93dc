// Region 1 (compressed liquid) sums, without the subcooling check of HW_PT,
// SW_PT and VW_PT. The checked functions return exactly these values.
#pragma once

namespace mirtel {

double region1_h(double p, double t);  // p MPa, t °C → h kJ/kg
double region1_s(double p, double t);  // p MPa, t °C → s kJ/(kg·K)
double region1_v(double p, double t);  // p MPa, t °C → v m³/kg

// HW_PT, SW_PT and VW_PT for a caller that already holds ts = TS_P(p).
double hw_pt(double p, double t, double ts);
double sw_pt(double p, double t, double ts);
double vw_pt(double p, double t, double ts);

}  // namespace mirtel

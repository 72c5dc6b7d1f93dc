// Region 3 at a given specific volume, and the volume search of VKR_PT for
// callers that already hold the saturation temperature.
#pragma once

namespace mirtel {

// Which saturation-line volumes a caller needs; off the line one search
// gives both anyway.
enum class Side { liquid, vapour, both };

// VKR_PT with ts = TS_P(p) given (unused above the critical pressure). On the
// saturation line only the volumes of `side` are searched for; the other
// output is left as it was.
void vkr_pt(double p, double t, double ts, Side side, double& V1, double& V2);

namespace detail {
// The stepping search of VKR_PT on its own, for the tests: from x0 by dx at
// (p, t) until the residual changes sign; a and b are the last two volumes.
void vkr_step_search(double p, double t, double x0, double dx, double& a, double& b);
// Its bisection of [a, b] on its own; rb, taken for the residual at b, only
// steers which midpoints are computed ahead.
double vkr_halvings(double p, double t, double a, double b, double rb);
}  // namespace detail

double region3_h(double v, double t);  // v m³/kg, t °C → h kJ/kg
double region3_s(double v, double t);  // v m³/kg, t °C → s kJ/(kg·K)

}  // namespace mirtel

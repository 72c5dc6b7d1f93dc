// Saturated water and saturated steam from the pressure or the temperature.
// Up to 350 °C they come from regions 1 and 2, above it from the two
// region-3 volumes on the saturation line.
#include "saturated.h"

#include "Mirtel.h"
#include "region1.h"
#include "region2.h"
#include "region3.h"

namespace mirtel {

namespace {

constexpr double t_switch = 350.0;  // °C, the upper end of regions 1 and 2 on the line

// The region-3 volume of one phase at (p, t) on the saturation line; ts = TS_P(p).
double saturated_volume(double p, double t, double ts, Side side) {
    double V1 = 0.0;
    double V2 = 0.0;
    vkr_pt(p, t, ts, side, V1, V2);
    return side == Side::liquid ? V1 : V2;
}

}  // namespace

// --- from the pressure: ts = TS_P(p) serves the switch and the search ------

double HSW_P(double p) {
    if (p > P_CRIT) HALT_MSG("При данном давлении нет состояния насыщения (HSW_P)");
    const double ts = TS_P(p);
    if (ts > t_switch) return region3_h(saturated_volume(p, ts, ts, Side::liquid), ts);
    return hw_pt(p, ts, ts);
}

double SSW_P(double p) {
    if (p > P_CRIT) HALT_MSG("При данном давлении нет состояния насыщения (SSW_P)");
    const double ts = TS_P(p);
    if (ts > t_switch) return region3_s(saturated_volume(p, ts, ts, Side::liquid), ts);
    return sw_pt(p, ts, ts);
}

double VSW_P(double p) {
    if (p > P_CRIT) HALT_MSG("При данном давлении нет состояния насыщения (VSW_P)");
    const double ts = TS_P(p);
    if (ts > t_switch) return saturated_volume(p, ts, ts, Side::liquid);
    return region1_v(p, ts);
}

double HSP_P(double p) {
    if (p > P_CRIT) HALT_MSG("При данном давлении нет состояния насыщения (HSP_P)");
    const double ts = TS_P(p);
    if (ts > t_switch) return region3_h(saturated_volume(p, ts, ts, Side::vapour), ts);
    return region2_h(p, ts);
}

double SSP_P(double p) {
    if (p > P_CRIT) HALT_MSG("При данном давлении нет состояния насыщения (SSP_P)");
    const double ts = TS_P(p);
    if (ts > t_switch) return region3_s(saturated_volume(p, ts, ts, Side::vapour), ts);
    return region2_s(p, ts);
}

// --- from the temperature: ps = PS_T(t); the switch tests t itself --------

double HSW_T(double t) {
    if (t > T_CRIT) HALT_MSG("При данной температуре нет состояния насыщения (HSW_T)");
    const double ps = PS_T(t);
    if (t > t_switch) return region3_h(saturated_volume(ps, t, TS_P(ps), Side::liquid), t);
    return HW_PT(ps, t);
}

double SSW_T(double t) {
    if (t > T_CRIT) HALT_MSG("При данной температуре нет состояния насыщения (SSW_T)");
    const double ps = PS_T(t);
    if (t > t_switch) return region3_s(saturated_volume(ps, t, TS_P(ps), Side::liquid), t);
    return SW_PT(ps, t);
}

double HSP_T(double t) {
    if (t > T_CRIT) HALT_MSG("При данной температуре нет состояния насыщения (HSP_T)");
    const double ps = PS_T(t);
    if (t > t_switch) return region3_h(saturated_volume(ps, t, TS_P(ps), Side::vapour), t);
    return region2_h(ps, t);
}

double SSP_T(double t) {
    if (t > T_CRIT) HALT_MSG("При данной температуре нет состояния насыщения (SSP_T)");
    const double ps = PS_T(t);
    if (t > t_switch) return region3_s(saturated_volume(ps, t, TS_P(ps), Side::vapour), t);
    return region2_s(ps, t);
}

// --- both phases at once ---------------------------------------------------

void saturated_h_t(double t, double& water, double& steam) {
    if (t > T_CRIT) HALT_MSG("При данной температуре нет состояния насыщения (HSW_T)");
    const double ps = PS_T(t);
    const double ts = TS_P(ps);
    if (t > t_switch) {
        double V1 = 0.0;
        double V2 = 0.0;
        vkr_pt(ps, t, ts, Side::both, V1, V2);
        water = region3_h(V1, t);
        steam = region3_h(V2, t);
        return;
    }
    water = hw_pt(ps, t, ts);
    steam = region2_h(ps, t);
}

void saturated_s_t(double t, double& water, double& steam) {
    if (t > T_CRIT) HALT_MSG("При данной температуре нет состояния насыщения (SSW_T)");
    const double ps = PS_T(t);
    const double ts = TS_P(ps);
    if (t > t_switch) {
        double V1 = 0.0;
        double V2 = 0.0;
        vkr_pt(ps, t, ts, Side::both, V1, V2);
        water = region3_s(V1, t);
        steam = region3_s(V2, t);
        return;
    }
    water = sw_pt(ps, t, ts);
    steam = region2_s(ps, t);
}

}  // namespace mirtel

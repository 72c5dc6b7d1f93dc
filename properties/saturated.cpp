// Saturated water and saturated steam from the pressure or the temperature.
// Up to 350 °C they come from regions 1 and 2, above it from the two
// region-3 volumes on the saturation line.
#include "saturated.h"

#include "Mirtel.h"
#include "region1.h"
#include "region2.h"
#include "region3.h"
#include "PropertyMessages.h"

#include <string>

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

// One quantity of the saturated phases: its form from a region-3 volume above
// the switch, and its forms in region 1 (water) and region 2 (steam) below.
struct Quantity {
    double (*fromVolume)(double v, double t);
    double (*water)(double p, double t, double ts);
    double (*steam)(double p, double t);
};

double volumeItself(double v, double) { return v; }
double waterVolume(double p, double t, double) { return region1_v(p, t); }

constexpr Quantity kEnthalpy{region3_h, hw_pt, region2_h};
constexpr Quantity kEntropy{region3_s, sw_pt, region2_s};
constexpr Quantity kVolume{volumeItself, waterVolume, nullptr};  // of the water only

// From the pressure: ts = TS_P(p) serves the switch and the search.
double fromPressure(const char* name, const Quantity& q, Side side, double p) {
    if (p > P_CRIT)
        HALT_MSG(std::string(msg::kNoSaturationAtPressure) + name + ")");
    const double ts = TS_P(p);
    if (ts > t_switch) return q.fromVolume(saturated_volume(p, ts, ts, side), ts);
    return side == Side::liquid ? q.water(p, ts, ts) : q.steam(p, ts);
}

// From the temperature: ps = PS_T(t); the switch tests t itself, and TS_P(ps)
// is found only where the search or the water's check needs it.
double fromTemperature(const char* name, const Quantity& q, Side side, double t) {
    if (t > T_CRIT)
        HALT_MSG(std::string(msg::kNoSaturationAtTemperature) + name + ")");
    const double ps = PS_T(t);
    if (t > t_switch) return q.fromVolume(saturated_volume(ps, t, TS_P(ps), side), t);
    return side == Side::liquid ? q.water(ps, t, TS_P(ps)) : q.steam(ps, t);
}

// Both phases at one temperature from one saturation pressure and, above the
// switch, one volume search; fails as the water's function would.
void bothFromTemperature(const char* waterName, const Quantity& q, double t, double& water,
                         double& steam) {
    if (t > T_CRIT)
        HALT_MSG(std::string(msg::kNoSaturationAtTemperature) + waterName + ")");
    const double ps = PS_T(t);
    const double ts = TS_P(ps);
    if (t > t_switch) {
        double V1 = 0.0;
        double V2 = 0.0;
        vkr_pt(ps, t, ts, Side::both, V1, V2);
        water = q.fromVolume(V1, t);
        steam = q.fromVolume(V2, t);
        return;
    }
    water = q.water(ps, t, ts);
    steam = q.steam(ps, t);
}

}  // namespace

double HSW_P(double p) { return fromPressure("HSW_P", kEnthalpy, Side::liquid, p); }
double SSW_P(double p) { return fromPressure("SSW_P", kEntropy, Side::liquid, p); }
double VSW_P(double p) { return fromPressure("VSW_P", kVolume, Side::liquid, p); }
double HSP_P(double p) { return fromPressure("HSP_P", kEnthalpy, Side::vapour, p); }
double SSP_P(double p) { return fromPressure("SSP_P", kEntropy, Side::vapour, p); }

double HSW_T(double t) { return fromTemperature("HSW_T", kEnthalpy, Side::liquid, t); }
double SSW_T(double t) { return fromTemperature("SSW_T", kEntropy, Side::liquid, t); }
double HSP_T(double t) { return fromTemperature("HSP_T", kEnthalpy, Side::vapour, t); }
double SSP_T(double t) { return fromTemperature("SSP_T", kEntropy, Side::vapour, t); }

void saturated_h_t(double t, double& water, double& steam) {
    bothFromTemperature("HSW_T", kEnthalpy, t, water, steam);
}

void saturated_s_t(double t, double& water, double& steam) {
    bothFromTemperature("SSW_T", kEntropy, t, water, steam);
}

}  // namespace mirtel

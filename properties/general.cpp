// Enthalpy and entropy of any state: of (p, t) in whichever region holds it,
// and of wet steam from the pressure and the dryness.
#include "Mirtel.h"
#include "region1.h"
#include "region2.h"
#include "region3.h"
#include "region_pt.h"
#include "saturated.h"
#include "PropertyMessages.h"

namespace mirtel {

namespace {

// The region-3 volume of the phase a code names; ts = TS_P(p) from the region test.
double region3_volume(double p, double t, double ts, RegionCode code) {
    double V1 = 0.0;
    double V2 = 0.0;
    vkr_pt(p, t, ts, code == 32 ? Side::vapour : Side::liquid, V1, V2);
    return code == 32 ? V2 : V1;
}

}  // namespace

// A liquid point of the region test lies below ts, so the subcooling check
// of HW_PT and SW_PT cannot fail there and is not repeated.
double h_pt(double p, double t) {
    double ts = 0.0;
    switch (region_pt_code(p, t, ts)) {
        case 1: return region1_h(p, t);
        case 2: return region2_h(p, t);
        case 3: return region3_h(region3_volume(p, t, ts, 3), t);
        case 31: return region3_h(region3_volume(p, t, ts, 31), t);
        case 32: return region3_h(region3_volume(p, t, ts, 32), t);
        case 4: HALT_MSG(msg::kHPtOnSaturationLine);
        case 5: return H5_PT(p, t);
        default: halt_out_of_range_pt();
    }
}

double S_PT(double p, double t) {
    double ts = 0.0;
    switch (region_pt_code(p, t, ts)) {
        case 1: return region1_s(p, t);
        case 2: return region2_s(p, t);
        case 3: return region3_s(region3_volume(p, t, ts, 3), t);
        case 31: return region3_s(region3_volume(p, t, ts, 31), t);
        case 32: return region3_s(region3_volume(p, t, ts, 32), t);
        case 4: HALT_MSG(msg::kSPtOnSaturationLine);
        case 5: return S5_PT(p, t);
        default: halt_out_of_range_pt();
    }
}

// Both saturated states are always evaluated, at ts = TS_P(p) and
// PS_T(ts), so a dryness of exactly 0 or 1 gives the saturated value itself.
double H_PX(double p, double x) {
    if (x < 0.0 || x > 1.0) HALT_MSG(msg::kHPxDryness);
    double water = 0.0;
    double steam = 0.0;
    saturated_h_t(TS_P(p), water, steam);
    if (x == 0.0) return water;
    if (x == 1.0) return steam;
    return (1.0 - x) * water + x * steam;
}

double S_PX(double p, double x) {
    if (x < 0.0 || x > 1.0) HALT_MSG(msg::kSPxDryness);
    double water = 0.0;
    double steam = 0.0;
    saturated_s_t(TS_P(p), water, steam);
    if (x == 0.0) return water;
    if (x == 1.0) return steam;
    return (1.0 - x) * water + x * steam;
}

}  // namespace mirtel

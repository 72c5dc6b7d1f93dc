// Which IAPWS-IF97 region a point (p, t) belongs to, with the range check of
// the whole unit.
#include "region_pt.h"

#include "boundaries.h"
#include "PropertyMessages.h"

namespace mirtel {

namespace {

bool out_of_range(double p, double t) {
    return p > 100.00000000001 || p <= 0.0 || t > 1000.0 || t < -1e-9 || (p > 10.0 && t > 800.000000000001);
}

}  // namespace

void halt_out_of_range_pt() { HALT_MSG(msg::kPtOutOfRange); }

RegionCode region_pt_code(double p, double t, double& ts) {
    if (out_of_range(p, t)) return 0;
    const double T = t + 273.15;
    ts = TS_P(p);
    // Each rule is tested; a later match overrides an earlier one.
    RegionCode code = 0;
    if (t < ts && T <= 623.15) code = 1;
    if (t > ts && T <= 1073.15 && p < 16.5292) code = 2;
    if (p >= 16.5292 && 623.15 < T && T <= 1073.15) {
        const double pB23 = b23_p(T);
        const double TB23 = b23_T(p);
        if (p <= pB23 && T >= TB23) code = 2;
        if (p > pB23 && T < TB23) {
            if (p > P_CRIT) code = 3;
            if (p <= P_CRIT) {
                if (t < ts) code = 31;
                if (t > ts) code = 32;
            }
        }
    }
    if (t == ts) code = 4;
    if (1073.15 < T && T <= 1273.15 && p <= 10.0) code = 5;
    return code;
}

void REGION_PT(double p, double t, RegionCode& code, std::string& title) {
    double ts = 0.0;
    const RegionCode c = region_pt_code(p, t, ts);
    switch (c) {
        case 1: title = " ЖИДКОСТЬ (область 1)"; break;
        case 2: title = " ПЕРЕГРЕТЫЙ ПАР (область 2)"; break;
        case 3: title = " ОКОЛОКРИТИЧЕСКАЯ (область 3)"; break;
        case 4: title = "  ЛИНИЯ НАСЫЩЕНИЯ (область 4)"; break;
        case 5: title = "  ВЫСОКИЕ ТЕМПЕРАТУРЫ (область 5)"; break;
        case 31:
        case 32: break;  // the title stays as the caller gave it
        default:
            // Out of range, or (within rounding of B23, or above 10 MPa
            // between 800 and 800.000000000001 °C) no rule matched at all.
            code = 0;
            title = "  ОБЛАСТЬ НЕДОПУСТИМЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ";
            halt_out_of_range_pt();
    }
    code = c;
}

}  // namespace mirtel

// Functions of pressure and enthalpy: the (p,h) region test, the backward
// equations T(p,h) of regions 1, 2a, 2b and 2c, the region-3 iteration, and
// T_PH and S_PH.
#include "Mirtel.h"
#include "backward.h"
#include "boundaries.h"
#include "PropertyMessages.h"

#include <cmath>

namespace mirtel {

namespace {

using detail::backward_sum;
using detail::NO_RULE;
using detail::Term;
using detail::WET;
using detail::Region3Search;
using detail::region3_temperature;

// IAPWS-IF97 Table 6, region 1 T(p,h), eq. 11: {I, J, n}, rows 1…20.
constexpr Term T_PH1_TERMS[] = {
    {0, 0, -238.72489924521},  // 1
    {0, 1, 404.21188637945},  // 2
    {0, 2, 113.49746881718},  // 3
    {0, 6, -5.8457616048039},  // 4
    {0, 22, -0.0001528548241314},  // 5
    {0, 32, -1.0866707695377e-06},  // 6
    {1, 0, -13.391744872602},  // 7
    {1, 1, 43.211039183559},  // 8
    {1, 2, -54.010067170506},  // 9
    {1, 3, 30.535892203916},  // 10
    {1, 4, -6.5964749423638},  // 11
    {1, 10, 0.0093965400878363},  // 12
    {1, 32, 1.157364750534e-07},  // 13
    {2, 10, -2.5858641282073e-05},  // 14
    {2, 32, -4.0644363084799e-09},  // 15
    {3, 10, 6.6456186191635e-08},  // 16
    {3, 32, 8.0670734103027e-11},  // 17
    {4, 32, -9.3477771213947e-13},  // 18
    {5, 32, 5.8265442020601e-15},  // 19
    {6, 32, -1.5020185953503e-17},  // 20
};

// IAPWS-IF97 Table 20, subregion 2a T(p,h), eq. 22: rows 1…34.
constexpr Term T_PH2A_TERMS[] = {
    {0, 0, 1089.8952318288},  // 1
    {0, 1, 849.51654495535},  // 2
    {0, 2, -107.81748091826},  // 3
    {0, 3, 33.153654801263},  // 4
    {0, 7, -7.4232016790248},  // 5
    {0, 20, 11.765048724356},  // 6
    {1, 0, 1.844574935579},  // 7
    {1, 1, -4.1792700549624},  // 8
    {1, 2, 6.2478196935812},  // 9
    {1, 3, -17.344563108114},  // 10
    {1, 7, -200.58176862096},  // 11
    {1, 9, 271.96065473796},  // 12
    {1, 11, -455.11318285818},  // 13
    {1, 18, 3091.9688604755},  // 14
    {1, 44, 252266.40357872},  // 15
    {2, 0, -0.0061707422868339},  // 16
    {2, 2, -0.31078046629583},  // 17
    {2, 7, 11.670873077107},  // 18
    {2, 36, 128127984.04046},  // 19
    {2, 38, -985549096.23276},  // 20
    {2, 40, 2822454697.3002},  // 21
    {2, 42, -3594897141.0703},  // 22
    {2, 44, 1722734991.3197},  // 23
    {3, 24, -13551.334240775},  // 24
    {3, 44, 12848734.66465},  // 25
    {4, 12, 1.3865724283226},  // 26
    {4, 32, 235988.32556514},  // 27
    {4, 44, -13105236.545054},  // 28
    {5, 32, 7399.9835474766},  // 29
    {5, 36, -551966.9703006},  // 30
    {5, 42, 3715408.5996233},  // 31
    {6, 34, 19127.72923966},  // 32
    {6, 44, -415351.64835634},  // 33
    {7, 28, -62.459855192507},  // 34
};

// IAPWS-IF97 Table 21, subregion 2b T(p,h), eq. 23: rows 1…38.
constexpr Term T_PH2B_TERMS[] = {
    {0, 0, 1489.5041079516},  // 1
    {0, 1, 743.07798314034},  // 2
    {0, 2, -97.708318797837},  // 3
    {0, 12, 2.4742464705674},  // 4
    {0, 18, -0.63281320016026},  // 5
    {0, 24, 1.1385952129658},  // 6
    {0, 28, -0.47811863648625},  // 7
    {0, 40, 0.0085208123431544},  // 8
    {1, 0, 0.93747147377932},  // 9
    {1, 2, 3.3593118604916},  // 10
    {1, 6, 3.3809355601454},  // 11
    {1, 12, 0.16844539671904},  // 12
    {1, 18, 0.73875745236695},  // 13
    {1, 24, -0.47128737436186},  // 14
    {1, 28, 0.15020273139707},  // 15
    {1, 40, -0.002176411421975},  // 16
    {2, 2, -0.021810755324761},  // 17
    {2, 8, -0.10829784403677},  // 18
    {2, 18, -0.046333324635812},  // 19
    {2, 40, 7.1280351959551e-05},  // 20
    {3, 1, 0.00011032831789999},  // 21
    {3, 2, 0.00018955248387902},  // 22
    {3, 12, 0.0030891541160537},  // 23
    {3, 24, 0.0013555504554949},  // 24
    {4, 2, 2.8640237477456e-07},  // 25
    {4, 12, -1.0779857357512e-05},  // 26
    {4, 18, -7.6462712454814e-05},  // 27
    {4, 24, 1.4052392818316e-05},  // 28
    {4, 28, -3.1083814331434e-05},  // 29
    {4, 40, -1.0302738212103e-06},  // 30
    {5, 18, 2.821728163504e-07},  // 31
    {5, 24, 1.2704902271945e-06},  // 32
    {5, 40, 7.3803353468292e-08},  // 33
    {6, 28, -1.1030139238909e-08},  // 34
    {7, 2, -8.1456365207833e-14},  // 35
    {7, 28, -2.5180545682962e-11},  // 36
    {9, 1, -1.7565233969407e-18},  // 37
    {9, 40, 8.6934156344163e-15},  // 38
};

// IAPWS-IF97 Table 22, subregion 2c T(p,h), eq. 24: rows 1…23.
constexpr Term T_PH2C_TERMS[] = {
    {-7, 0, -3236839855524.2},  // 1
    {-7, 4, 7326335090218.1},  // 2
    {-6, 0, 358250899454.47},  // 3
    {-6, 2, -583401318515.9},  // 4
    {-5, 0, -10783068217.47},  // 5
    {-5, 2, 20825544563.171},  // 6
    {-2, 0, 610747.83564516},  // 7
    {-2, 1, 859777.2253558},  // 8
    {-1, 0, -25745.72360417},  // 9
    {-1, 2, 31081.088422714},  // 10
    {0, 0, 1208.2315865936},  // 11
    {0, 1, 482.19755109255},  // 12
    {1, 4, 3.7966001272486},  // 13
    {1, 8, -10.842984880077},  // 14
    {2, 4, -0.04536417267666},  // 15
    {6, 0, 1.4559115658698e-13},  // 16
    {6, 1, 1.126159740723e-12},  // 17
    {6, 4, -1.7804982240686e-11},  // 18
    {6, 10, 1.2324579690832e-07},  // 19
    {6, 12, -1.1606921130984e-06},  // 20
    {6, 16, 2.7846367088554e-05},  // 21
    {6, 20, -0.00059270038474176},  // 22
    {6, 22, 0.0012918582991878},  // 23
};

constexpr double P_2AB = 4;             // MPa, subregions 2a/2b
constexpr double P_2BC_MIN = 6.5467;    // MPa, lowest point of B2bc, on the saturation line
constexpr double P_B23_MIN = 16.5292;   // MPa, B23 at 623.15 K

// What the (p,h) test found, with the values it computed on the way so that
// T_PH, T_PH3 and S_PH need not compute them again. h′ is left out where no
// rule needs it: at or below 16.5292 MPa with h > h″ (then h′ < h″ < h).
struct PhTest {
    RegionCode code = NO_RULE;
    double ts = 0;          // TS_P(p), below 22.064 MPa
    double hw = 0;          // h′, below 22.064 MPa when hw_known
    double hs = 0;          // h″, below 22.064 MPa
    bool hw_known = false;
    double h350 = 0;        // h_pt(p, 350), above 16.5292 MPa
    double hB = 0;          // h on B23, above 16.5292 MPa when h ≤ h2bc(p)
};

[[noreturn]] void refuse_ph(RegionCode* code, std::string* title) {
    if (code) *code = 0;
    if (title) *title = detail::TITLE_OUT_OF_RANGE;
    HALT_MSG(msg::kPhOutOfRange);
}

PhTest test_ph(double p, double h, RegionCode* code = nullptr, std::string* title = nullptr) {
    if (p > 100.00000000001 || p < 0.000999999999 || h < -1e-13 || h > 4642.8000000001)
        refuse_ph(code, title);

    PhTest r;
    if (p > P_B23_MIN) r.h350 = h_pt(p, 350);
    if (p < P_CRIT) {
        r.ts = TS_P(p);
        if (r.ts > 350) {
            const detail::Saturated sat = detail::saturated_h(p, r.ts);
            r.hw = sat.water;
            r.hs = sat.steam;
            r.hw_known = true;
        } else {
            r.hs = region2_h(p, r.ts);
            if (!(p <= P_B23_MIN && h > r.hs)) {
                r.hw = region1_h(p, r.ts);
                r.hw_known = true;
            }
        }
    }

    // Each rule is tested on its own; a later match overrides an earlier one.
    if (p < P_CRIT && r.hw_known && r.hw < h && h < r.hs) r.code = WET;
    if ((p <= P_B23_MIN && r.hw_known && h <= r.hw) || (p > P_B23_MIN && h <= r.h350)) r.code = 1;
    if (p <= P_2AB && h >= r.hs) r.code = 21;
    if (P_2AB < p && p <= P_2BC_MIN && h >= r.hs) r.code = 22;
    if (P_2BC_MIN < p && p <= b2bc_p(h) && h > b2bc_h(p)) r.code = 22;
    if (b2bc_p(h) < p && p <= P_B23_MIN && h > r.hs) r.code = 23;
    if (p > P_B23_MIN && h <= b2bc_h(p)) {
        r.hB = h_pt(p, b23_T(p) - 273.15);
        if (h > r.hB) r.code = 23;
        if (r.h350 < h && h <= r.hB) r.code = 3;
    }
    // Only below the critical pressure: h = 0 at 25 MPa is liquid.
    if (p < P_CRIT && (h == r.hs || (r.hw_known && h == r.hw))) r.code = 4;

    if (r.code == NO_RULE) refuse_ph(code, title);
    return r;
}

// T_PH3 from its two starting points (350 °C and the B23 line) and, at or
// below 22.064 MPa, the saturation temperature and h′, h″.
double t_ph3(double p, double h, double hL, double hH, double ts, double hw, double hs) {
    static constexpr Region3Search search{h_pt, 0.00001, 20000, msg::kTPh3NoConvergence,
                                          msg::kTPh3NoConvergence};
    return region3_temperature(search, p, h, hL, hH, ts, hw, hs);
}

// Code 3 lies above 16.5292 MPa, where the test has h(p, 350), the B23
// enthalpy and, below 22.064 MPa, h′ and h″ already.
constexpr detail::SaturatedOf kSaturatedH{HSW_P, HSP_P};

double t_ph3_after_test(double p, double h, const PhTest& r) {
    if (p < P_CRIT) return t_ph3(p, h, r.h350, r.hB, r.ts, r.hw, r.hs);
    return detail::region3_at_line(t_ph3, kSaturatedH, p, h, r.h350, r.hB);
}

double t_ph_after_test(double p, double h, const PhTest& r) {
    switch (r.code) {
        case WET:
        case 4: return r.ts;
        case 1: return T_PH1(p, h);
        case 21: return T_PH2a(p, h);
        case 22: return T_PH2b(p, h);
        case 23: return T_PH2c(p, h);
        default: return t_ph3_after_test(p, h, r);
    }
}

// A single-phase entropy at the temperature of a backward equation. That T
// may err by a few hundredths of a kelvin; close to the saturation line it can
// land on the far side of ts, where S_PT would take the other phase. Then the
// region of the (p,h) test is evaluated at T itself.
double single_phase_s(RegionCode code, double p, double T, double ts) {
    if (code == 1 && T >= ts) return region1_s(p, T);
    if ((code == 21 || code == 22 || code == 23) && T <= ts) return region2_s(p, T);
    return S_PT(p, T);
}

}  // namespace

std::string detail::backward_title(RegionCode code) {
    switch (code) {
        case WET: return "  ОБЛАСТЬ ВЛАЖНОГО ПАРА";
        case 1: return " ЖИДКОСТЬ (область 1)";
        case 21: return " ПЕРЕГРЕТЫЙ ПАР (подобласть 2a)";
        case 22: return " ПЕРЕГРЕТЫЙ ПАР (подобласть 2b)";
        case 23: return " ПЕРЕГРЕТЫЙ ПАР (подобласть 2с)";
        case 3: return " ОКОЛОКРИТИЧЕСКАЯ (область 3)";
        case 4: return "  ЛИНИЯ НАСЫЩЕНИЯ (область 4)";
        default: return TITLE_OUT_OF_RANGE;
    }
}

void REGION_PH(double p, double h, RegionCode& code, std::string& title) {
    const PhTest r = test_ph(p, h, &code, &title);
    code = r.code;
    title = detail::backward_title(r.code);
}

// eq. 11
double T_PH1(double p, double h) { return backward_sum<T_PH1_TERMS>(p / 1, h / 2500 + 1) - 273.15; }

// eq. 22
double T_PH2a(double p, double h) { return backward_sum<T_PH2A_TERMS>(p / 1, h / 2000 - 2.1) - 273.15; }

// eq. 23
double T_PH2b(double p, double h) { return backward_sum<T_PH2B_TERMS>(p / 1 - 2, h / 2000 - 2.6) - 273.15; }

// eq. 24
double T_PH2c(double p, double h) { return backward_sum<T_PH2C_TERMS>(p / 1 + 25, h / 2000 - 1.8) - 273.15; }

double T_PH3(double p, double h) {
    const double hL = h_pt(p, 350);
    const double hH = h_pt(p, b23_T(p) - 273.15);
    return detail::region3_at_line(t_ph3, kSaturatedH, p, h, hL, hH);
}

double T_PH(double p, double h) { return t_ph_after_test(p, h, test_ph(p, h)); }

double S_PH(double p, double h) {
    const PhTest r = test_ph(p, h);
    const double T = t_ph_after_test(p, h, r);
    static constexpr detail::OtherQuantity entropy{S_PT, detail::wet_s, single_phase_s,
                                                   kSaturatedH};
    return detail::other_quantity(entropy, r.code, p, h, T, {r.ts, r.hw, r.hs, r.hw_known});
}

}  // namespace mirtel

// Functions of pressure and entropy: the (p,s) region test, the backward
// equations T(p,s) of regions 1, 2a and 2c, the iterations of subregion 2b
// and region 3, and T_PS and H_PS.
#include "Mirtel.h"
#include "backward.h"
#include "boundaries.h"
#include "PropertyMessages.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace mirtel {

namespace {

using detail::backward_sum;
using detail::NO_RULE;
using detail::Term;
using detail::WET;
using detail::Region3Search;
using detail::region3_temperature;

// IAPWS-IF97 Table 8, region 1 T(p,s), eq. 13: {I, J, n}, rows 1…20.
constexpr Term T_PS1_TERMS[] = {
    {0, 0, 174.78268058307},  // 1
    {0, 1, 34.806930892873},  // 2
    {0, 2, 6.5292584978455},  // 3
    {0, 3, 0.33039981775489},  // 4
    {0, 11, -1.9281382923196e-07},  // 5
    {0, 31, -2.4909197244573e-23},  // 6
    {1, 0, -0.26107636489332},  // 7
    {1, 1, 0.22592965981586},  // 8
    {1, 2, -0.064256463395226},  // 9
    {1, 3, 0.0078876289270526},  // 10
    {1, 12, 3.5672110607366e-10},  // 11
    {1, 31, 1.7332496994895e-24},  // 12
    {2, 0, 0.00056608900654837},  // 13
    {2, 1, -0.00032635483139717},  // 14
    {2, 2, 4.4778286690632e-05},  // 15
    {2, 9, -5.1322156908507e-10},  // 16
    {2, 31, -4.2522657042207e-26},  // 17
    {3, 10, 2.6400441360689e-13},  // 18
    {3, 32, 7.8124600459723e-29},  // 19
    {4, 32, -3.0732199903668e-31},  // 20
};

// IAPWS-IF97 Table 25, subregion 2a T(p,s), eq. 25: rows 1…46. I runs in
// quarter steps, so both exponents are reals.
struct RealTerm {
    double I;
    double J;
    double n;
};
constexpr RealTerm T_PS2A_TERMS[] = {
    {-1.5, -24.0, -392359.83861984},  // 1
    {-1.5, -23.0, 515265.7382727},  // 2
    {-1.5, -19.0, 40482.443161048},  // 3
    {-1.5, -13.0, -321.93790923902},  // 4
    {-1.5, -11.0, 96.961424218694},  // 5
    {-1.5, -10.0, -22.867846371773},  // 6
    {-1.25, -19.0, -449429.14124357},  // 7
    {-1.25, -15.0, -5011.8336020166},  // 8
    {-1.25, -6.0, 0.35684463560015},  // 9
    {-1.0, -26.0, 44235.33584819},  // 10
    {-1.0, -21.0, -13673.388811708},  // 11
    {-1.0, -17.0, 421632.60207864},  // 12
    {-1.0, -16.0, 22516.925837475},  // 13
    {-1.0, -9.0, 474.42144865646},  // 14
    {-1.0, -8.0, -149.31130797647},  // 15
    {-0.75, -15.0, -197811.26320452},  // 16
    {-0.75, -14.0, -23554.39947076},  // 17
    {-0.5, -26.0, -19070.616302076},  // 18
    {-0.5, -13.0, 55375.669883164},  // 19
    {-0.5, -9.0, 3829.3691437363},  // 20
    {-0.5, -7.0, -603.91860580567},  // 21
    {-0.25, -27.0, 1936.3102620331},  // 22
    {-0.25, -25.0, 4266.064369861},  // 23
    {-0.25, -11.0, -5978.0638872718},  // 24
    {-0.25, -6.0, -704.01463926862},  // 25
    {0.25, 1.0, 338.36784107553},  // 26
    {0.25, 4.0, 20.862786635187},  // 27
    {0.25, 8.0, 0.033834172656196},  // 28
    {0.25, 11.0, -4.3124428414893e-05},  // 29
    {0.5, 0.0, 166.53791356412},  // 30
    {0.5, 1.0, -139.86292055898},  // 31
    {0.5, 5.0, -0.78849547999872},  // 32
    {0.5, 6.0, 0.072132411753872},  // 33
    {0.5, 10.0, -0.0059754839398283},  // 34
    {0.5, 14.0, -1.2141358953904e-05},  // 35
    {0.5, 16.0, 2.3227096733871e-07},  // 36
    {0.75, 0.0, -10.538463566194},  // 37
    {0.75, 4.0, 2.0718925496502},  // 38
    {0.75, 9.0, -0.072193155260427},  // 39
    {0.75, 17.0, 2.074988708112e-07},  // 40
    {1.0, 7.0, -0.018340657911379},  // 41
    {1.0, 18.0, 2.9036272348696e-07},  // 42
    {1.25, 3.0, 0.21037527893619},  // 43
    {1.25, 15.0, 0.00025681239729999},  // 44
    {1.5, 5.0, -0.012799002933781},  // 45
    {1.5, 18.0, -8.2198102652018e-06},  // 46
};

// IAPWS-IF97 Table 27, subregion 2c T(p,s), eq. 27: rows 1…30.
constexpr Term T_PS2C_TERMS[] = {
    {-2, 0, 909.68501005365},  // 1
    {-2, 1, 2404.566708842},  // 2
    {-1, 0, -591.6232638713},  // 3
    {0, 0, 541.45404128074},  // 4
    {0, 1, -270.98308411192},  // 5
    {0, 2, 979.76525097926},  // 6
    {0, 3, -469.66772959435},  // 7
    {1, 0, 14.399274604723},  // 8
    {1, 1, -19.104204230429},  // 9
    {1, 3, 5.3299167111971},  // 10
    {1, 4, -21.252975375934},  // 11
    {2, 0, -0.3114733441376},  // 12
    {2, 1, 0.60334840894623},  // 13
    {2, 2, -0.042764839702509},  // 14
    {3, 0, 0.0058185597255259},  // 15
    {3, 1, -0.014597008284753},  // 16
    {3, 5, 0.0056631175631027},  // 17
    {4, 0, -7.6155864584577e-05},  // 18
    {4, 1, 0.00022440342919332},  // 19
    {4, 4, -1.2561095013413e-05},  // 20
    {5, 0, 6.3323132660934e-07},  // 21
    {5, 1, -2.0541989675375e-06},  // 22
    {5, 2, 3.6405370390082e-08},  // 23
    {6, 0, -2.9759897789215e-09},  // 24
    {6, 1, 1.0136618529763e-08},  // 25
    {7, 0, 5.9925719692351e-12},  // 26
    {7, 1, -2.0677870105164e-11},  // 27
    {7, 3, -2.0874278181886e-11},  // 28
    {7, 4, 1.0162166825089e-10},  // 29
    {7, 5, -1.6429828281347e-10},  // 30
};

constexpr double P_2AB = 4;             // MPa, subregions 2a/2b
constexpr double P_2BC_MIN = 6.5467;    // MPa, where s″ is the 2b/2c entropy
constexpr double P_B23_MIN = 16.5292;   // MPa, B23 at 623.15 K

// The distinct values of one exponent column of Table 25, and for each row
// the place of its value among them. exp(e·ln x) is a function of e alone
// within one call, so each distinct exponent needs one exp.
template <std::size_t M>
struct DistinctExponents {
    std::array<double, M> value{};
    std::array<std::size_t, M> of_row{};
    std::size_t count = 0;
};

template <std::size_t M>
constexpr DistinctExponents<M> distinct_exponents(const RealTerm (&table)[M], double RealTerm::*column) {
    DistinctExponents<M> d;
    for (std::size_t i = 0; i < M; ++i) {
        std::size_t k = 0;
        while (k < d.count && d.value[k] != table[i].*column) ++k;
        if (k == d.count) d.value[d.count++] = table[i].*column;
        d.of_row[i] = k;
    }
    return d;
}

constexpr auto T_PS2A_I = distinct_exponents(T_PS2A_TERMS, &RealTerm::I);
constexpr auto T_PS2A_J = distinct_exponents(T_PS2A_TERMS, &RealTerm::J);

// What the (p,s) test found, with the values it computed on the way. s′ is
// left out where no rule needs it: at or below 16.5292 MPa with s > s″.
struct PsTest {
    RegionCode code = NO_RULE;
    double ts = 0;          // TS_P(p), below 22.064 MPa
    double sw = 0;          // s′, below 22.064 MPa when sw_known
    double ss = 0;          // s″, below 22.064 MPa
    bool sw_known = false;
    double s350 = 0;        // S_PT(p, 350), above 16.5292 MPa
    double sB = 0;          // s on B23, above 16.5292 MPa
};

[[noreturn]] void refuse_ps(RegionCode* code, std::string* title) {
    if (code) *code = 0;
    if (title) *title = detail::TITLE_OUT_OF_RANGE;
    HALT_MSG(msg::kPsOutOfRange);
}

PsTest test_ps(double p, double s, RegionCode* code = nullptr, std::string* title = nullptr) {
    if (p > 100.00000000001 || p < 0.00099999 || s < -0.0086001 || s > 12.1055001)
        refuse_ps(code, title);

    PsTest r;
    if (p > P_B23_MIN) r.s350 = S_PT(p, 350);
    if (p < P_CRIT) {
        r.ts = TS_P(p);
        if (r.ts > 350) {
            const detail::Saturated sat = detail::saturated_s(p, r.ts);
            r.sw = sat.water;
            r.ss = sat.steam;
            r.sw_known = true;
        } else {
            r.ss = region2_s(p, r.ts);
            if (!(p <= P_B23_MIN && s > r.ss)) {
                r.sw = region1_s(p, r.ts);
                r.sw_known = true;
            }
        }
    }
    // s″ at 6.5467 MPa divides 2b from 2c; only the rules above that
    // pressure look at it.
    const double sc = p > P_2BC_MIN ? SSP_P(P_2BC_MIN) : 0;

    // Each rule is tested on its own; a later match overrides an earlier one.
    if (p < P_CRIT && r.sw_known && r.sw < s && s < r.ss) r.code = WET;
    if ((p <= P_B23_MIN && r.sw_known && s <= r.sw) || (p > P_B23_MIN && s <= r.s350)) r.code = 1;
    if (p <= P_2AB && s >= r.ss) r.code = 21;
    if (P_2AB < p && p <= P_2BC_MIN && s >= r.ss) r.code = 22;
    if (p > P_2BC_MIN && s >= sc) r.code = 22;
    if (P_2BC_MIN < p && p <= P_B23_MIN && r.ss < s && s < sc) r.code = 23;
    if (p > P_B23_MIN) {
        // Here the 2c/3 boundary belongs to 2c.
        r.sB = S_PT(p, b23_T(p) - 273.15);
        if (r.sB <= s && s < sc) r.code = 23;
        if (r.s350 < s && s < r.sB) r.code = 3;
    }
    if (p < P_CRIT && (s == r.ss || (r.sw_known && s == r.sw))) r.code = 4;

    if (r.code == NO_RULE) refuse_ps(code, title);
    return r;
}

// T_PS3 from its two starting points (350 °C and the B23 line) and, at or
// below 22.064 MPa, the saturation temperature and s′, s″.
double t_ps3(double p, double s, double sL, double sH, double ts, double sw, double ss) {
    static constexpr Region3Search search{S_PT, 0.000001, 15000, msg::kTPs3NoConvergenceAbove,
                                          msg::kTPs3NoConvergence};
    return region3_temperature(search, p, s, sL, sH, ts, sw, ss);
}

// Code 3 lies above 16.5292 MPa, where the test has s(p, 350), the B23
// entropy and, below 22.064 MPa, s′ and s″ already.
constexpr detail::SaturatedOf kSaturatedS{SSW_P, SSP_P};

double t_ps3_after_test(double p, double s, const PsTest& r) {
    if (p < P_CRIT) return t_ps3(p, s, r.s350, r.sB, r.ts, r.sw, r.ss);
    return detail::region3_at_line(t_ps3, kSaturatedS, p, s, r.s350, r.sB);
}

double t_ps_after_test(double p, double s, const PsTest& r) {
    switch (r.code) {
        case WET: return r.ts;
        case 4:
            WARN_MSG(msg::kTPsOnSaturationLine);
            return r.ts;
        case 1: return T_PS1(p, s);
        case 21: return T_PS2a(p, s);
        case 22: return T_PS2b(p, s);
        case 23: return T_PS2c(p, s);
        default: return t_ps3_after_test(p, s, r);
    }
}

// A single-phase enthalpy at the temperature of a backward equation or of
// the 2b iteration; as in S_PH, a T that landed on the far side of ts is
// evaluated in the region of the (p,s) test.
double single_phase_h(RegionCode code, double p, double T, double ts) {
    if (code == 1 && T >= ts) return region1_h(p, T);
    if ((code == 21 || code == 22 || code == 23) && T <= ts) return region2_h(p, T);
    return h_pt(p, T);
}

}  // namespace

void REGION_PS(double p, double s, RegionCode& code, std::string& title) {
    const PsTest r = test_ps(p, s, &code, &title);
    code = r.code;
    title = detail::backward_title(r.code);
}

// eq. 13
double T_PS1(double p, double s) { return backward_sum<T_PS1_TERMS>(p / 1, s / 1 + 2) - 273.15; }

// eq. 25; every power as exp(e·ln x), the exponents being reals.
double T_PS2a(double p, double s) {
    const double ln_pi = std::log(p / 1);
    const double ln_sigma = std::log(s / 2 - 2);
    std::array<double, T_PS2A_I.count> pi_pow;
    std::array<double, T_PS2A_J.count> sigma_pow;
    for (std::size_t k = 0; k < pi_pow.size(); ++k) pi_pow[k] = std::exp(T_PS2A_I.value[k] * ln_pi);
    for (std::size_t k = 0; k < sigma_pow.size(); ++k) sigma_pow[k] = std::exp(T_PS2A_J.value[k] * ln_sigma);
    double sum = 0.0;
    for (std::size_t i = 0; i < std::size(T_PS2A_TERMS); ++i)
        sum = sum + T_PS2A_TERMS[i].n * pi_pow[T_PS2A_I.of_row[i]] * sigma_pow[T_PS2A_J.of_row[i]];
    return sum - 273.15;
}

// eq. 27
double T_PS2c(double p, double s) { return backward_sum<T_PS2C_TERMS>(p / 1, 2 - s / 2.9251) - 273.15; }

// Subregion 2b solves S_PT(p, T) = s between the saturation temperature at
// 4 MPa and 800 °C, in place of the standard's backward equation.
double T_PS2b(double p, double s) {
    double TL = TS_P(4.0);
    double sL = S_PT(p, TL);
    double TH = 800;
    double sH = S_PT(p, 800);
    if (sH < s) HALT_MSG(msg::kTPs2bAbove800);
    for (int i = 0;;) {
        double Tn = TL + (TH - TL) * (s - sL) / (sH - sL);
        if (Tn < 0) Tn = 0;
        const double sn = S_PT(p, Tn);
        const double r = (s - sn) / s;
        if (r < 0) {
            TL = Tn;
            sL = sn;
        } else {
            TH = Tn;
            sH = sn;
        }
        if (++i > 100000) HALT_MSG(msg::kTPs2bNoConvergence);
        if (std::fabs(r) < 1e-10) return Tn;
    }
}

double T_PS3(double p, double s) {
    const double sL = S_PT(p, 350);
    const double sH = S_PT(p, b23_T(p) - 273.15);
    return detail::region3_at_line(t_ps3, kSaturatedS, p, s, sL, sH);
}

double T_PS(double p, double s) { return t_ps_after_test(p, s, test_ps(p, s)); }

double H_PS(double p, double s) {
    const PsTest r = test_ps(p, s);
    const double T = t_ps_after_test(p, s, r);
    static constexpr detail::OtherQuantity enthalpy{h_pt, detail::wet_h, single_phase_h,
                                                    kSaturatedS};
    return detail::other_quantity(enthalpy, r.code, p, s, T, {r.ts, r.sw, r.ss, r.sw_known});
}

}  // namespace mirtel

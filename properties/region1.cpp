// Region 1, compressed liquid: the Gibbs free energy of eq. 7 and its
// derivatives, from IAPWS-IF97 Table 2.
#include "region1.h"

#include "Mirtel.h"
#include "sums.h"
#include "PropertyMessages.h"

namespace mirtel {

namespace {

using detail::Powers;
using detail::Term;

// IAPWS-IF97 Table 2: {Iᵢ, Jᵢ, nᵢ}, i = 1…34.
constexpr Term table2[] = {
    {0, -2, 0.14632971213167},         // 1
    {0, -1, -0.84548187169114},        // 2
    {0, 0, -3.756360367204},           // 3
    {0, 1, 3.3855169168385},           // 4
    {0, 2, -0.95791963387872},         // 5
    {0, 3, 0.15772038513228},          // 6
    {0, 4, -0.016616417199501},        // 7
    {0, 5, 0.00081214629983568},       // 8
    {1, -9, 0.00028319080123804},      // 9
    {1, -7, -0.00060706301565874},     // 10
    {1, -1, -0.018990068218419},       // 11
    {1, 0, -0.032529748770505},        // 12
    {1, 1, -0.021841717175414},        // 13
    {1, 3, -5.283835796993e-05},       // 14
    {2, -3, -0.00047184321073267},     // 15
    {2, 0, -0.00030001780793026},      // 16
    {2, 1, 4.7661393906987e-05},       // 17
    {2, 3, -4.4141845330846e-06},      // 18
    {2, 17, -7.2694996297594e-16},     // 19
    {3, -4, -3.1679644845054e-05},     // 20
    {3, 0, -2.8270797985312e-06},      // 21
    {3, 6, -8.5205128120103e-10},      // 22
    {4, -5, -2.2425281908e-06},        // 23
    {4, -2, -6.5171222895601e-07},     // 24
    {4, 10, -1.4341729937924e-13},     // 25
    {5, -8, -4.0516996860117e-07},     // 26
    {8, -11, -1.2734301741641e-09},    // 27
    {8, -6, -1.7424871230634e-10},     // 28
    {21, -29, -6.8762131295531e-19},   // 29
    {23, -31, 1.4478307828521e-20},    // 30
    {29, -38, 2.6335781662795e-23},    // 31
    {30, -39, -1.1947622640071e-23},   // 32
    {31, -40, 1.8228094581404e-24},    // 33
    {32, -41, -9.3537087292458e-26},   // 34
};
// Taken from the table itself, 34 here, so the loops below follow its length at compile time.
constexpr std::size_t rows = std::size(table2);

// Reduced variables of eq. 7: π = p/16.53 MPa, τ = 1386 K/T, and the
// shifted bases a = 7.1 − π, b = τ − 1.222 of its powers.
struct Reduced {
    // Members are initialised in the order declared here, and tau needs T, a needs pi and b needs
    // tau, so this order must stay. At 26.85 °C and 16.53 MPa, T = 300, tau = 4.62, pi = 1, a =
    // 6.1 and b = 3.398.
    double T, pi, tau, a, b;
    Reduced(double p, double t)
        : T(t + 273.15), pi(p / 16.53), tau(1386.0 / T), a(7.1 - pi), b(tau - 1.222) {}
};

// γτ = Σ nᵢ·a^Iᵢ·Jᵢ·b^(Jᵢ−1); rows with Jᵢ = 0 add nothing.
double gamma_tau(const Reduced& r) {
    const Powers<detail::max_abs_I(table2)> a(r.a);
    // Differentiating lowers each exponent by one, so the bound is taken on J − 1: row 34 with J =
    // −41 needs b^−42. Up to 350 °C b stays above 1, so these negative powers remain finite.
    const Powers<detail::max_abs_J(table2, -1)> b(r.b);
    double sum = 0.0;
    detail::for_each_row<rows>([&](auto k) {
        // The row index arrives as a type, which makes the row a constant and lets its exponents
        // serve as template arguments.
        constexpr Term c = table2[decltype(k)::value];
        if constexpr (c.J != 0) sum += c.n * a.at<c.I>() * c.J * b.at<c.J - 1>();
    });
    return sum;
}

// γ = Σ nᵢ·a^Iᵢ·b^Jᵢ and γτ in one pass.
void gamma_and_tau(const Reduced& r, double& g, double& gt) {
    // One set of powers of b serves both sums, so it must reach the larger of the bounds for J and
    // J − 1.
    constexpr int nb = detail::max_of(detail::max_abs_J(table2), detail::max_abs_J(table2, -1));
    const Powers<detail::max_abs_I(table2)> a(r.a);
    const Powers<nb> b(r.b);
    // Both results are cleared here, so a caller may pass uninitialised variables.
    g = 0.0;
    gt = 0.0;
    detail::for_each_row<rows>([&](auto k) {
        constexpr Term c = table2[decltype(k)::value];
        g += c.n * a.at<c.I>() * b.at<c.J>();
        if constexpr (c.J != 0) gt += c.n * a.at<c.I>() * c.J * b.at<c.J - 1>();
    });
}

// γπ = Σ −nᵢ·Iᵢ·a^(Iᵢ−1)·b^Jᵢ; rows with Iᵢ = 0 add nothing.
double gamma_pi(const Reduced& r) {
    const Powers<detail::max_abs_I(table2, -1)> a(r.a);
    const Powers<detail::max_abs_J(table2)> b(r.b);
    double sum = 0.0;
    detail::for_each_row<rows>([&](auto k) {
        constexpr Term c = table2[decltype(k)::value];
        // The minus sign comes from a = 7.1 − π, whose derivative by π is −1. A row with I = 1
        // still counts, through a^0.
        if constexpr (c.I != 0) sum += -c.n * c.I * a.at<c.I - 1>() * b.at<c.J>();
    });
    return sum;
}

// A liquid state may lie up to 0.0001 °C above the saturation temperature.
bool subcooled(double t, double ts) { return ts + 0.0001 >= t; }

}  // namespace

// h = R·T·τ·γτ. Neither region nor saturation is checked: single_phase_h relies on this to
// evaluate liquid at a temperature at or just above ts, where h_pt would choose another region.
double region1_h(double p, double t) {
    const Reduced r(p, t);
    return r.T * R * r.tau * gamma_tau(r);
}

// s = R·(τ·γτ − γ). Entropy needs γ as well as its derivative, hence the combined pass.
double region1_s(double p, double t) {
    const Reduced r(p, t);
    double g, gt;
    gamma_and_tau(r, g, gt);
    return (r.tau * gt - g) * R;
}

// v = R·T·π·γπ/p. With R in kJ/(kg·K) and p in MPa, the factor 1000 brings the result to m³/kg.
double region1_v(double p, double t) {
    const Reduced r(p, t);
    return r.T * R * r.pi * gamma_pi(r) / (1000.0 * p);
}

// The caller supplies ts, which must be the saturation temperature at this same p; nothing here
// verifies that. With ts = 100, t = 100.00005 is accepted and t = 100.001 halts.
double hw_pt(double p, double t, double ts) {
    if (!subcooled(t, ts)) HALT_MSG(msg::kHwPtNotWater);
    return region1_h(p, t);
}

double sw_pt(double p, double t, double ts) {
    if (!subcooled(t, ts)) HALT_MSG(msg::kSwPtNotWater);
    return region1_s(p, t);
}

double vw_pt(double p, double t, double ts) {
    if (!subcooled(t, ts)) HALT_MSG(msg::kVwPtNotWater);
    return region1_v(p, t);
}

double HW_PT(double p, double t) { return hw_pt(p, t, TS_P(p)); }
double SW_PT(double p, double t) { return sw_pt(p, t, TS_P(p)); }
double VW_PT(double p, double t) { return vw_pt(p, t, TS_P(p)); }
// Unlike VW_PT, this applies no subcooling check.
double V1_PT(double p, double t) { return region1_v(p, t); }
// Evaluates the region 1 equation on the saturation line at every pressure, without changing to
// region 3 when ts exceeds 350 °C.
double VSW1_P(double p) { return region1_v(p, TS_P(p)); }

}  // namespace mirtel

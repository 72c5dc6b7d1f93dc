// Region 2, steam: the Gibbs free energy of eqs. 15 to 17, ideal-gas part
// from IAPWS-IF97 Table 10 and residual part from Table 11.
#include "region2.h"

#include "Mirtel.h"
#include "sums.h"

#include <cmath>

namespace mirtel {

namespace {

using detail::IdealTerm;
using detail::Powers;
using detail::Term;

// IAPWS-IF97 Table 10: {J⁰ᵢ, n⁰ᵢ}, i = 1…9.
constexpr IdealTerm table10[] = {
    {0, -9.6927686500217},              // 1
    {1, 10.086655968018},               // 2
    {-5, -0.005608791128302},           // 3
    {-4, 0.071452738081455},            // 4
    {-3, -0.40710498223928},            // 5
    {-2, 1.4240819171444},              // 6
    {-1, -4.383951131945},              // 7
    {2, -0.28408632460772},             // 8
    {3, 0.021268463753307},             // 9
};

// IAPWS-IF97 Table 11: {Iᵢ, Jᵢ, nᵢ}, i = 1…43.
constexpr Term table11[] = {
    {1, 0, -0.0017731742473213},        // 1
    {1, 1, -0.017834862292358},         // 2
    {1, 2, -0.045996013696365},         // 3
    {1, 3, -0.057581259083432},         // 4
    {1, 6, -0.05032527872793},          // 5
    {2, 1, -3.3032641670203e-05},       // 6
    {2, 2, -0.00018948987516315},       // 7
    {2, 4, -0.0039392777243355},        // 8
    {2, 7, -0.043797295650573},         // 9
    {2, 36, -2.6674547914087e-05},      // 10
    {3, 0, 2.0481737692309e-08},        // 11
    {3, 1, 4.3870667284435e-07},        // 12
    {3, 3, -3.227767723857e-05},        // 13
    {3, 6, -0.0015033924542148},        // 14
    {3, 35, -0.040668253562649},        // 15
    {4, 1, -7.8847309559367e-10},       // 16
    {4, 2, 1.2790717852285e-08},        // 17
    {4, 3, 4.8225372718507e-07},        // 18
    {5, 7, 2.2922076337661e-06},        // 19
    {6, 3, -1.6714766451061e-11},       // 20
    {6, 16, -0.0021171472321355},       // 21
    {6, 35, -23.895741934104},          // 22
    {7, 0, -5.905956432427e-18},        // 23
    {7, 11, -1.2621808899101e-06},      // 24
    {7, 25, -0.038946842435739},        // 25
    {8, 8, 1.1256211360459e-11},        // 26
    {8, 36, -8.2311340897998},          // 27
    {9, 13, 1.9809712802088e-08},       // 28
    {10, 4, 1.0406965210174e-19},       // 29
    {10, 10, -1.0234747095929e-13},     // 30
    {10, 14, -1.0018179379511e-09},     // 31
    {16, 29, -8.0882908646985e-11},     // 32
    {16, 50, 0.10693031879409},         // 33
    {18, 57, -0.33662250574171},        // 34
    {20, 20, 8.9185845355421e-25},      // 35
    {20, 35, 3.0629316876232e-13},      // 36
    {20, 48, -4.2002467698208e-06},     // 37
    {21, 21, -5.9056029685639e-26},     // 38
    {22, 53, 3.7826947613457e-06},      // 39
    {23, 39, -1.2768608934681e-15},     // 40
    {24, 26, 7.3087610595061e-29},      // 41
    {24, 40, 5.5414715350778e-17},      // 42
    {24, 58, -9.436970724121e-07},      // 43
};

// Reduced variables: π = p/1 MPa, τ = 540 K/T, and the base b = τ − 0.5 of
// the residual part.
struct Reduced {
    // The declaration order matters, as tau is computed from T and b from tau. At t = 266.85, T =
    // 540, tau = 1 and b = 0.5.
    double T, pi, tau, b;
    // p is already in MPa and the reducing pressure is 1 MPa, so pi is p unchanged. b reaches zero
    // at T = 1080 K, which the residual sums tolerate because their exponents of b are never
    // negative.
    Reduced(double p, double t) : T(t + 273.15), pi(p), tau(540.0 / T), b(tau - 0.5) {}
};

// γ⁰τ = Σ n⁰ᵢ·J⁰ᵢ·τ^(J⁰ᵢ−1) (eq. 16 differentiated).
double ideal_tau(const Reduced& r) {
    // The exponents J⁰ᵢ−1 run from −6 to 2, so the powers must reach 6 although the table itself
    // stops at −5.
    const Powers<detail::max_abs_J(table10, -1)> tau(r.tau);
    double sum = 0.0;
    detail::for_each_row<std::size(table10)>([&](auto k) {
        constexpr IdealTerm c = table10[decltype(k)::value];
        // Row 1, the constant term, drops out at compile time; row 2 has J = 1 and adds just its
        // coefficient times τ^0.
        if constexpr (c.J != 0) sum += c.n * c.J * tau.at<c.J - 1>();
    });
    return sum;
}

// γ⁰ − ln π = Σ n⁰ᵢ·τ^J⁰ᵢ and γ⁰τ in one pass.
void ideal_and_tau(const Reduced& r, double& g, double& gt) {
    // One set of powers serves both sums: γ⁰ needs a reach of 5 and γ⁰τ a reach of 6, so the
    // larger is taken.
    const Powers<detail::max_of(detail::max_abs_J(table10), detail::max_abs_J(table10, -1))> tau(r.tau);
    g = 0.0;
    gt = 0.0;
    detail::for_each_row<std::size(table10)>([&](auto k) {
        constexpr IdealTerm c = table10[decltype(k)::value];
        // The ln π term is left out here and must be added by the caller, as region2_s does.
        g += c.n * tau.at<c.J>();
        if constexpr (c.J != 0) gt += c.n * c.J * tau.at<c.J - 1>();
    });
}

// γʳτ = Σ nᵢ·π^Iᵢ·Jᵢ·b^(Jᵢ−1) (eq. 17 differentiated).
double residual_tau(const Reduced& r) {
    const Powers<detail::max_abs_I(table11)> pi(r.pi);
    const Powers<detail::max_abs_J(table11, -1)> b(r.b);
    double sum = 0.0;
    detail::for_each_row<std::size(table11)>([&](auto k) {
        constexpr Term c = table11[decltype(k)::value];
        if constexpr (c.J != 0) sum += c.n * pi.at<c.I>() * c.J * b.at<c.J - 1>();
    });
    return sum;
}

// γʳ = Σ nᵢ·π^Iᵢ·b^Jᵢ and γʳτ in one pass.
void residual_and_tau(const Reduced& r, double& g, double& gt) {
    const Powers<detail::max_abs_I(table11)> pi(r.pi);
    // Here the undifferentiated exponent reaches farther, 58 against 57, the opposite of the
    // ideal-gas table with its negative exponents.
    const Powers<detail::max_of(detail::max_abs_J(table11), detail::max_abs_J(table11, -1))> b(r.b);
    g = 0.0;
    gt = 0.0;
    detail::for_each_row<std::size(table11)>([&](auto k) {
        constexpr Term c = table11[decltype(k)::value];
        g += c.n * pi.at<c.I>() * b.at<c.J>();
        if constexpr (c.J != 0) gt += c.n * pi.at<c.I>() * c.J * b.at<c.J - 1>();
    });
}

// γʳπ = Σ nᵢ·Iᵢ·π^(Iᵢ−1)·b^Jᵢ.
double residual_pi(const Reduced& r) {
    const Powers<detail::max_abs_I(table11, -1)> pi(r.pi);
    const Powers<detail::max_abs_J(table11)> b(r.b);
    double sum = 0.0;
    detail::for_each_row<std::size(table11)>([&](auto k) {
        constexpr Term c = table11[decltype(k)::value];
        // Rows with I = 1 use π^0, so the sum stays finite as π goes to zero. No present row has I
        // = 0; the test keeps such a row from asking for π^−1.
        if constexpr (c.I != 0) sum += c.n * c.I * pi.at<c.I - 1>() * b.at<c.J>();
    });
    return sum;
}

}  // namespace

double region2_h(double p, double t) {
    const Reduced r(p, t);
    // h = R·T·τ·(γ⁰τ + γʳτ). The ln π term does not depend on τ, so it plays no part and pressure
    // acts only through the residual sum.
    return r.T * R * r.tau * (ideal_tau(r) + residual_tau(r));
}

double region2_s(double p, double t) {
    const Reduced r(p, t);
    double g0, g0t, gr, grt;
    ideal_and_tau(r, g0, g0t);
    residual_and_tau(r, gr, grt);
    // Completes γ⁰ before it is used below. p must be positive for the logarithm; at p = 1 the
    // term is zero, and above that it lowers the entropy.
    g0 = std::log(r.pi) + g0;
    return (r.tau * (g0t + grt) - (g0 + gr)) * R;
}

double region2_v(double p, double t) {
    const Reduced r(p, t);
    // 1/π is the derivative of ln π, the whole pressure derivative of the ideal-gas part. With the
    // residual at zero, π·(1/π) is 1 and the volume is the ideal-gas R·T/(1000·p), where 1000
    // turns MPa into kPa. p must be nonzero.
    return r.T * R * r.pi * (1.0 / r.pi + residual_pi(r)) / (1000.0 * p);
}

// These wrappers do not test whether the point lies in region 2; the sums are evaluated for
// whatever p and t are given. Callers such as h_pt settle the region first, through
// region_pt_code.
double H2_PT(double p, double t) { return region2_h(p, t); }
double S2_PT(double p, double t) { return region2_s(p, t); }
double V2_PT(double p, double t) { return region2_v(p, t); }

}  // namespace mirtel

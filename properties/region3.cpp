// Region 3, around the critical point: the Helmholtz free energy of eq. 28
// from IAPWS-IF97 Table 30, and the search for the volume that gives a
// wanted pressure at a given temperature.
#include "region3.h"

#include "Mirtel.h"
#include "boundaries.h"
#include "region1.h"
#include "region2.h"
#include "sums.h"
#include "PropertyMessages.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace mirtel {

namespace {

using detail::Powers;
using detail::Term;

// IAPWS-IF97 Table 30: n₁, the coefficient of ln δ, then {Iᵢ, Jᵢ, nᵢ} for
// i = 2…40.
constexpr double n1 = 1.0658070028513;
constexpr Term table30[] = {
    {0, 0, -15.732845290239},           // 2
    {0, 1, 20.944396974307},            // 3
    {0, 2, -7.6867707878716},           // 4
    {0, 7, 2.6185947787954},            // 5
    {0, 10, -2.808078114862},           // 6
    {0, 12, 1.2053369696517},           // 7
    {0, 23, -0.0084566812812502},       // 8
    {1, 2, -1.2654315477714},           // 9
    {1, 6, -1.1524407806681},           // 10
    {1, 15, 0.88521043984318},          // 11
    {1, 17, -0.64207765181607},         // 12
    {2, 0, 0.38493460186671},           // 13
    {2, 2, -0.85214708824206},          // 14
    {2, 6, 4.8972281541877},            // 15
    {2, 7, -3.0502617256965},           // 16
    {2, 22, 0.039420536879154},         // 17
    {2, 26, 0.12558408424308},          // 18
    {3, 0, -0.2799932969871},           // 19
    {3, 2, 1.389979956946},             // 20
    {3, 4, -2.018991502357},            // 21
    {3, 16, -0.0082147637173963},       // 22
    {3, 26, -0.47596035734923},         // 23
    {4, 0, 0.0439840744735},            // 24
    {4, 2, -0.44476435428739},          // 25
    {4, 4, 0.90572070719733},           // 26
    {4, 26, 0.70522450087967},          // 27
    {5, 1, 0.10770512626332},           // 28
    {5, 3, -0.32913623258954},          // 29
    {5, 26, -0.50871062041158},         // 30
    {6, 0, -0.022175400873096},         // 31
    {6, 2, 0.094260751665092},          // 32
    {6, 26, 0.16436278447961},          // 33
    {7, 2, -0.013503372241348},         // 34
    {8, 26, -0.014834345352472},        // 35
    {9, 2, 0.00057922953628084},        // 36
    {9, 26, 0.0032308904703711},        // 37
    {10, 0, 8.0964802996215e-05},       // 38
    {10, 1, -0.00016557679795037},      // 39
    {11, 26, -4.4923899061815e-05},     // 40
};
constexpr std::size_t rows = std::size(table30);

constexpr int maxI = detail::max_abs_I(table30);
constexpr int maxJ = detail::max_abs_J(table30);

// The temperature-dependent half of eq. 28: τ = 647.096 K/T and its powers,
// the same for every volume tried at this temperature.
class Isotherm {
public:
    explicit Isotherm(double t) : T(t + 273.15), tau(647.096 / T), tau_(tau) {}

    // δ·φδ = δ·(n₁/δ + Σ nᵢ·Iᵢ·δ^(Iᵢ−1)·τ^Jᵢ).
    double delta_phi_delta(double delta) const {
        const Powers<maxI - 1> d(delta);
        double sum = 0.0;
        detail::for_each_row<rows>([&](auto k) {
            constexpr Term c = table30[decltype(k)::value];
            if constexpr (c.I != 0) sum += c.n * c.I * d.at<c.I - 1>() * tau_.at<c.J>();
        });
        return delta * (n1 / delta + sum);
    }

    // τ·φτ = τ·Σ nᵢ·δ^Iᵢ·Jᵢ·τ^(Jᵢ−1).
    double tau_phi_tau(double delta) const {
        const Powers<maxI> d(delta);
        double sum = 0.0;
        detail::for_each_row<rows>([&](auto k) {
            constexpr Term c = table30[decltype(k)::value];
            if constexpr (c.J != 0) sum += c.n * d.at<c.I>() * c.J * tau_.at<c.J - 1>();
        });
        return tau * sum;
    }

    // φ = n₁·ln δ + Σ nᵢ·δ^Iᵢ·τ^Jᵢ.
    double phi(double delta) const {
        const Powers<maxI> d(delta);
        double sum = 0.0;
        detail::for_each_row<rows>([&](auto k) {
            constexpr Term c = table30[decltype(k)::value];
            sum += c.n * d.at<c.I>() * tau_.at<c.J>();
        });
        return n1 * std::log(delta) + sum;
    }

    const double T;
    const double tau;

private:
    const Powers<maxJ> tau_;
};

// δ = ρ/322 kg/m³ with ρ = 1/v.
double reduced_density(double v) { return 1.0 / v / 322.0; }

// Two doubles in one SSE2 register: the stepping search computes the
// residuals of two volumes at once, lane by lane with exactly the
// operations of the one-volume form, so each lane has its bits. (More lanes
// do not pay on baseline x86-64: their powers no longer fit the registers.)
using Pair = double __attribute__((vector_size(2 * sizeof(double))));

Pair splat(double x) { return Pair{x, x}; }

// The residual of the volume search at fixed (p, t): zero where the
// region-3 pressure at (v, T) equals p. Pure, so a residual met once may be
// reused for the same volume.
class VkrResidual {
public:
    VkrResidual(double p, double t)
        : T_(t + 273.15), tau1_(647.096 / T_), pv_(1000.0 * p), rt_(R * T_) {
        // τ^J by running products, as the isotherm forms them.
        tau_[0] = splat(1.0);
        for (int j = 1; j <= maxJ; ++j) tau_[j] = tau_[j - 1] * splat(tau1_);
    }

    // One volume in both lanes: the very operations of the isotherm's form.
    double operator()(double v) const { return (*this)(splat(v))[0]; }

    // The residuals at two volumes, each bit for bit what operator() gives
    // for it, raising the floating-point flags the two would raise. Inlined
    // into both searches, so that the sums stay in registers.
    [[gnu::always_inline]] Pair operator()(Pair v) const {
        const Pair delta = 1.0 / v / 322.0;
        Pair power = splat(1.0);
        Pair sum = splat(0.0);
        add_rows(delta, power, sum, std::make_index_sequence<rows>{});
        return delta * (n1 / delta + sum) - pv_ * v / rt_;
    }

    // τ^J as the residual uses it, and 1000·p/(R·T), for the residual's
    // polynomial form.
    double tau_power(int J) const { return tau_[J][0]; }
    double pressure_term() const { return pv_ / rt_; }
    double tau() const { return tau1_; }

private:
    template <std::size_t... K>
    [[gnu::always_inline]] void add_rows(Pair delta, Pair& power, Pair& sum,
                                         std::index_sequence<K...>) const {
        (add_row<K>(delta, power, sum), ...);
    }

    // Row i of the sum. The rows come in rising I, so one running power
    // δ^(I−1) serves them all, formed by the very products Powers makes.
    template <std::size_t i>
    [[gnu::always_inline]] void add_row(Pair delta, Pair& power, Pair& sum) const {
        constexpr Term c = table30[i];
        if constexpr (c.I != 0) {
            constexpr int had = i > 0 && table30[i - 1].I > 0 ? table30[i - 1].I - 1 : 0;
            static_assert(c.I - 1 >= had, "rows must come in rising I");
            for (int e = had; e < c.I - 1; ++e) power = power * delta;
            sum += c.n * c.I * power * tau_[c.J];
        }
    }

    double T_;     // T = t + 273.15 K
    double tau1_;  // τ = 647.096 K/T
    double pv_;  // 1000·p
    double rt_;  // R·T
    Pair tau_[maxJ + 1];
};

// The polynomial's root δ* and its value and derivatives there (x = 0: not
// sought).
struct RootFit {
    double x = 0.0, f = 0.0, f1 = 0.0, f2 = 0.0, f3 = 0.0;
};

struct Bracket {
    double a, b;    // the last two volumes of the search
    double ra, rb;  // the residuals there (or residuals of their signs)
    RootFit root = {};  // the polynomial's root, where the search sought it
};

// Pairs of residuals are computed ahead of the scan; where the search stops
// at the first of a pair, the second was never part of it. Should any
// floating-point flag have been raised since the search began, the new
// flags are cleared and the n residuals of the search computed once more,
// one by one, which raises exactly theirs. (Normally none is: the residual
// at the start has raised the inexact flag already.)
void keep_flags_of_search(const VkrResidual& vkr_res, int before, double x0, double dx, int n) {
    const int raised = std::fetestexcept(FE_ALL_EXCEPT) & ~before;
    if (raised == 0) return;
    std::feclearexcept(raised);
    double x = x0;
    for (int k = 0; k < n; ++k) {
        x = x + dx;
        volatile double again = vkr_res(x);
        (void)again;
    }
}

// vkr2: steps from x0 by dx until the residual changes sign, at most 10000
// steps; r0 is the residual at x0, and the first step is step number first
// (a search may be taken up where its earlier steps were passed over). The
// volumes are known before any residual (x_k = x_(k−1) + dx), so two of
// them are computed together and then scanned in order.
Bracket vkr2(const VkrResidual& vkr_res, double x0, double dx, double r0, int first = 1) {
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    double x = x0;
    double rx = r0;
    for (int i = first;; i += 2) {
        const double x1 = x + dx;
        const double x2 = x1 + dx;
        const Pair r = vkr_res(Pair{x1, x2});
        const double xs[2] = {x1, x2};
        for (int k = 0; k < 2; ++k) {
            if (i + k > 10000) {
                keep_flags_of_search(vkr_res, before, x0, dx, i + k - first);
                HALT_MSG(msg::kVkr2);
            }
            if (!(rx * r[k] >= 0.0)) {
                keep_flags_of_search(vkr_res, before, x0, dx, i + k - first + 1);
                return {x, xs[k], rx, r[k]};
            }
            x = xs[k];
            rx = r[k];
        }
    }
}

// vkr_bisect as written: halves [a, b] (a may be the larger end) to a
// relative width of 1e-13, keeping the half whose ends differ in sign from
// a's residual ra. It trusts the caller that the interval brackets a root.
double vkr_bisect_one_by_one(const VkrResidual& vkr_res, double a, double b, double ra) {
    for (int i = 0;;) {
        const double m = (a + b) / 2.0;
        const double rm = vkr_res(m);
        if (ra * rm >= 0.0) {
            a = m;
            ra = rm;
        } else {
            b = m;
        }
        ++i;
        if (i > 100000) HALT_MSG(msg::kVkrPtNoConvergence);
        if (!(std::fabs(2.0 * (b - a) / (a + b)) >= 1e-13)) return (a + b) / 2.0;
    }
}

// Where the bisection ends, its guessed residuals that went unused must not
// leave flags: should any new flag have been raised since it began, the new
// ones are cleared and the halvings made once more one by one.
void keep_flags_of_bisection(const VkrResidual& vkr_res, int before, double a, double b,
                             double ra) {
    const int raised = std::fetestexcept(FE_ALL_EXCEPT) & ~before;
    if (raised == 0) return;
    std::feclearexcept(raised);
    volatile double again = vkr_bisect_one_by_one(vkr_res, a, b, ra);
    (void)again;
}

// vkr_bisect: the same halvings, each midpoint computed together with a
// guess of the next one. The guess takes the half away from the end with
// the larger residual, the end farther from a nearly straight residual's
// root (without rb, the upper half); when the halving goes that way, the
// guessed midpoint is the very next one, (m + b)/2 or (a + m)/2, and its
// residual serves the next halving. rb is the residual at b, if known.
double vkr_bisect(const VkrResidual& vkr_res, double a, double b, double ra, double rb,
                  bool rb_known) {
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    const double a0 = a, b0 = b, ra0 = ra;
    int i = 0;
    // One halving with the residual rm at its midpoint m; true when done.
    auto halve = [&](double m, double rm, bool& moved_a) {
        moved_a = ra * rm >= 0.0;
        if (moved_a) {
            a = m;
            ra = rm;
        } else {
            b = m;
            rb = rm;
            rb_known = true;
        }
        ++i;
        if (i > 100000) {
            keep_flags_of_bisection(vkr_res, before, a0, b0, ra0);
            HALT_MSG(msg::kVkrPtNoConvergence);
        }
        return !(std::fabs(2.0 * (b - a) / (a + b)) >= 1e-13);
    };
    for (;;) {
        const double m = (a + b) / 2.0;
        // Quiet comparison: a guess must raise no flag of its own.
        const bool up = !rb_known || __builtin_isgreater(std::fabs(ra), std::fabs(rb));
        const double next = up ? (m + b) / 2.0 : (a + m) / 2.0;
        const Pair r = vkr_res(Pair{m, next});
        bool moved_a = false;
        if (halve(m, r[0], moved_a) || (moved_a == up && halve(next, r[1], moved_a))) {
            keep_flags_of_bisection(vkr_res, before, a0, b0, ra0);
            return (a + b) / 2.0;
        }
    }
}

// --- The searches replayed -------------------------------------------------
//
// Where the stepping search stops and where each halving goes are fixed by
// the signs of the residuals met, and most of those lie far from zero. At
// fixed t the residual is a polynomial of degree 11 in δ less the term
// 1000·p·v/(R·T): with its coefficients formed once per call, that form
// proves the sign of whole runs of steps at once, wherever it stays farther
// from zero than the two forms can differ by rounding, and about its root
// the side of the root proves the sign of every step and midpoint outside
// a narrow window. Only the steps and midpoints within that window take a
// residual; every decision, and so every bit of the result, is the
// search's own, and so is every volume, formed by the search's own
// additions and halvings.
//
// The bound, with u = 2⁻⁵³ and S the sum of the magnitudes |n₁|,
// |nᵢ·Iᵢ·δ^Iᵢ·τ^Jᵢ| and 1000·p·v/(R·T) (τ^J taken as both forms take it):
// a term of the residual carries at most 3·I − 1 ≤ 32 roundings, their sum
// 32 more, the rest 10, so the residual is within 74·u·S of the exact sum;
// the polynomial form, its coefficients, δ and Horner's rule included,
// within 56·u·S. A residual whose sign is proven lies farther than
// K = 256·u·S from the polynomial's zero: it is then not 0 and has the
// polynomial's sign, and the product of two of them is far from rounding
// to 0, so the search would step on past it as the replay does.
//
// Floating-point flags: on the volumes searched (δ between 0.01 and 10,
// τ between 0.5 and 1.1) a residual raises no flag but inexact, which the
// residual at the search's start has raised already (checked without
// reading the flags). Should the replay still leave any new flag (a
// division by a vanishing slope in Newton's method, say), it is cleared
// and the search runs as written instead.

constexpr double kUnit = 0x1p-53;
constexpr double kKnown = 256 * kUnit;  // K relative to S
constexpr int kDegree = maxI;

class ResidualPolynomial {
public:
    explicit ResidualPolynomial(const VkrResidual& vkr_res) : k_(vkr_res.pressure_term()) {
        for (int I = 0; I <= kDegree; ++I) c_[I] = abs_[I] = fourth_[I] = 0.0;
        detail::for_each_row<rows>([&](auto k) {
            constexpr Term c = table30[decltype(k)::value];
            if constexpr (c.I != 0) {
                const double term = c.n * c.I * vkr_res.tau_power(c.J);
                c_[c.I] += term;
                abs_[c.I] += std::fabs(term);
            }
        });
        // The fourth derivative's magnitudes, widened by the rounding of C_I.
#pragma GCC unroll 16
        for (int I = 4; I <= kDegree; ++I)
            fourth_[I] = I * (I - 1) * (I - 2) * (I - 3) *
                         (std::fabs(c_[I]) + 16.0 * kUnit * abs_[I]) * (1.0 + 1e-12);
        kd_ = k_ / 322.0;
        usable_ = vkr_res.tau() >= 0.5 && vkr_res.tau() <= 1.1;
    }

    // The polynomial with its pressure term at δ = d.
    double value(double d) const { return n1 + horner(c_, d) - kd_ / d; }

    // K over the reduced densities from lo to hi: S is largest at the
    // largest δ for its sum and at the smallest for the pressure term (the
    // margin covers δ's rounding at the ends).
    double known_over(double lo, double hi) const {
        return kKnown * (1.0 + 1e-9) * magnitudes(hi, kd_ / lo);
    }

    // True when the residual at the reduced density d (as 1/(322·v) gives
    // it, inside a stretch whose K is known) is known to have the sign of
    // the polynomial there, which goes to sign: the polynomial's value f
    // lies farther than K from zero.
    bool proves_sign_at(double d, double known, double& sign, double& f) const {
        f = value(d);
        sign = f > 0.0 ? 1.0 : -1.0;
        return std::fabs(f) > known;
    }

    // The polynomial's value and slope at δ = d, as value_and_slope.
    void at(double d, double& f, double& f1) const { value_and_slope(d, f, f1); }

    // A lower bound of |slope| of the exact residual over δ·(1 ± rho)
    // about d, from the polynomial's value and derivatives f…f3 computed at
    // d (its Taylor form of the slope, with a bound of the fourth derivative
    // and the rounding of each), and the largest S over that stretch; 0
    // where the slope may vanish there.
    double least_slope(double d, double f1, double f2, double f3, double rho,
                       double& s_max) const {
        const double up = d * (1.0 + rho), down = d * (1.0 - rho), r = rho * d;
        s_max = magnitudes(up, kd_ / down) * (1.0 + 1e-9);
        // The magnitudes the slope and the second derivative are summed
        // from, for their rounding: I ≤ 11 and I·(I − 1) ≤ 110 times those
        // of S (the coefficients' own rounding included).
        const double s1 = 11.0 * s_max / down + kd_ / (down * down);
        const double s2 = 110.0 * s_max / (down * down) + 2.0 * kd_ / (down * down * down);
        const double d4 = down * down * down * down;
        const double m4 = horner(fourth_, up) / (up * up * up * up) + 24.0 * kd_ / (d4 * down);
        const double change = ((std::fabs(f2) + 64.0 * kUnit * s2) * r +
                               (std::fabs(f3) + 704.0 * kUnit * s2 / down) * r * r / 2.0 +
                               m4 * r * r * r / 6.0) *
                              (1.0 + 1e-9);
        const double least = std::fabs(f1) - 64.0 * kUnit * s1 - change;
        return least > 0.0 ? least * (1.0 - 1e-9) : 0.0;
    }

    // The polynomial's value and first three derivatives at δ = d.
    void derivatives_at(double d, double& f, double& f1, double& f2, double& f3) const {
        derivatives(d, f, f1, f2, f3);
    }

    // Whether volumes from lo to hi may be replayed: their δ lies where a
    // residual raises no flag but inexact, and the pressure term is well
    // away from underflow there.
    bool covers(double lo, double hi) const {
        return usable_ && lo > 0.0 && 322.0 * hi <= 100.0 && 322.0 * lo >= 0.1 &&
               k_ * lo >= 0x1p-9;
    }

    // True when every residual at a volume from lo to hi is known to have
    // the sign s: the polynomial's Taylor form of third order about the
    // middle δ of the stretch, with a bound of its fourth derivative there,
    // stays farther than K (and the rounding of that form) from zero on that
    // side.
    bool keeps_sign(double lo, double hi, double s) const {
        const double da = 1.0 / (322.0 * hi) * (1.0 - 1e-14);
        const double db = 1.0 / (322.0 * lo) * (1.0 + 1e-14);
        const double dc = (da + db) / 2.0;
        const double h = std::fmax(db - dc, dc - da) * (1.0 + 1e-14);
        double f = 0.0, f1 = 0.0, f2 = 0.0, f3 = 0.0;
        derivatives(dc, f, f1, f2, f3);
        const double d2 = da * da;
        const double m4 = horner(fourth_, db) / (db * db * db * db) + 24.0 * kd_ / (d2 * d2 * da);
        const double bend = s * f2 < 0.0 ? std::fabs(f2) * h * h / 2.0 : 0.0;
        const double h3 = h * h * h;
        const double lower = s * f - (std::fabs(f1) * h + bend + std::fabs(f3) * h3 / 6.0 +
                                      m4 * h3 * h / 24.0) *
                                         (1.0 + 1e-9);
        // The rounding of the derivatives, times h, h² and h³, is below
        // 2048·u·S·h/δ for the stretches tried (h below δ/4).
        const double bound = (kKnown + 2048.0 * kUnit * h / da) * (1.0 + 1e-9) *
                             magnitudes(db, kd_ / da);
        return 4.0 * h < da && lower > bound;
    }

    // The δ where the tangent of the polynomial at the volume v meets zero.
    double tangent_root(double v) const {
        const double d = 1.0 / (322.0 * v);
        double f = 0.0, f1 = 0.0;
        value_and_slope(d, f, f1);
        return d - f / f1;
    }

private:
    // Σ a_I·δ^I, I = 1…11, by Horner's rule.
    static double horner(const double (&a)[kDegree + 1], double d) {
        double sum = a[kDegree];
#pragma GCC unroll 16
        for (int I = kDegree - 1; I >= 1; --I) sum = sum * d + a[I];
        return sum * d;
    }

    // The polynomial with its pressure term, and its slope, at δ = d.
    void value_and_slope(double d, double& f, double& f1) const {
        double sum = c_[kDegree];
        double slope = kDegree * c_[kDegree];
#pragma GCC unroll 16
        for (int I = kDegree - 1; I >= 1; --I) {
            sum = sum * d + c_[I];
            slope = slope * d + I * c_[I];
        }
        f = n1 + sum * d - kd_ / d;
        f1 = slope + kd_ / (d * d);
    }

    // The same with the second and third derivatives.
    void derivatives(double d, double& f, double& f1, double& f2, double& f3) const {
        double sum = c_[kDegree];
        double slope = kDegree * c_[kDegree];
        double bend = kDegree * (kDegree - 1) * c_[kDegree];
        double third = kDegree * (kDegree - 1) * (kDegree - 2) * c_[kDegree];
#pragma GCC unroll 16
        for (int I = kDegree - 1; I >= 1; --I) {
            sum = sum * d + c_[I];
            slope = slope * d + I * c_[I];
            if (I >= 2) bend = bend * d + I * (I - 1) * c_[I];
            if (I >= 3) third = third * d + I * (I - 1) * (I - 2) * c_[I];
        }
        const double d2 = d * d;
        f = n1 + sum * d - kd_ / d;
        f1 = slope + kd_ / d2;
        f2 = bend - 2.0 * kd_ / (d2 * d);
        f3 = third + 6.0 * kd_ / (d2 * d2);
    }

    // S at δ = d with the pressure term pressure.
    double magnitudes(double d, double pressure) const {
        return std::fabs(n1) + horner(abs_, d) + pressure;
    }

    double c_[kDegree + 1];      // C_I = Σ nᵢ·Iᵢ·τ^Jᵢ over the rows of one I
    double abs_[kDegree + 1];    // Σ |nᵢ·Iᵢ·τ^Jᵢ| over the same rows
    double fourth_[kDegree + 1];  // I·(I − 1)·(I − 2)·(I − 3)·|C_I|, widened; it multiplies δ^I
    double k_;                   // 1000·p/(R·T)
    double kd_;                  // k_/322: the pressure term is kd_/δ
    bool usable_;
};

// Whether the residual at v has raised inexact: its 1/v is exact only for
// a power of two.
bool inexact_at(double v) {
    // A normal power of two has no fraction bits.
    constexpr std::uint64_t fraction = (std::uint64_t{1} << 52) - 1;
    if (!std::isnormal(v)) {
        int e = 0;
        return std::frexp(v, &e) != 0.5;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & fraction) != 0;
}

// Runs the replayed form of a search that starts from a volume whose
// residual was computed just before it. Should it leave a flag the search
// as written would not (any new flag at all, as inexact was raised by that
// residual), the new flags are cleared and the search runs as written.
template <class Replayed, class Written>
auto replayed_or_written(double start, Replayed&& replayed, Written&& written) {
    if (!inexact_at(start)) return written();
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    const auto result = replayed();
    const int raised = std::fetestexcept(FE_ALL_EXCEPT) & ~before;
    if (raised == 0) return result;
    std::feclearexcept(raised);
    return written();
}

// How many steps of dx from x lie short of the volume of δ = root, 98 in a
// hundred of them (at least 1, at most 10000): a run that long still
// proves its sign mostly, and leaves x near enough the root for the
// window about it.
int steps_short_of(double x, double dx, double root) {
    const double steps = (1.0 / (322.0 * root) - x) / dx;
    if (!(steps >= 2.0)) return 1;
    if (!(steps < 10000.0)) return 10000;
    return static_cast<int>(0.98 * steps);
}

double volume_of(double d);
struct RootWindow;
RootWindow root_window(const ResidualPolynomial& poly, double a, double b, double guess,
                       double reach = 1.0 / 64.0);
Bracket steps_about_root(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double x,
                         double dx, double s, int done, double tangent, bool& found);

// vkr2 replayed: runs of steps whose residuals all keep r0's sign are
// stepped over (the volumes formed by the very additions of the search),
// each run reaching 98 hundredths of the way to where the tangent meets zero,
// and halved where it cannot be passed over; where not even one more step
// can, the search is taken up as written, with its step count.
Bracket vkr2_replayed(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double x0,
                      double dx, double r0) {
    if (!(r0 > 0.0 || r0 < 0.0)) return vkr2(vkr_res, x0, dx, r0);
    const double s = r0 > 0.0 ? 1.0 : -1.0;
    const double drift = std::fabs(dx) * 1e-3;  // far above the additions' rounding
    double x = x0;
    int done = 0;
    bool near_root = false;  // whether the root's window was sought
    for (int run = steps_short_of(x0, dx, poly.tangent_root(x0)); run >= 1;) {
        if (done + run > 10000) run = 10000 - done;
        if (run < 1) break;
        const double end = x + run * dx;
        const double lo = std::fmin(x, end) - drift;
        const double hi = std::fmax(x, end) + drift;
        if (poly.covers(lo, hi) && poly.keeps_sign(lo, hi, s)) {
#pragma GCC unroll 8
            for (int k = 0; k < run; ++k) x = x + dx;
            done += run;
            const double tangent = poly.tangent_root(x);
            run = steps_short_of(x, dx, tangent);
            // Within a fiftieth of the volume from the root the window
            // about it may reach back to x: sought once there.
            if (!near_root && std::fabs(volume_of(tangent) - x) < x / 50.0) {
                near_root = true;
                bool found = false;
                const Bracket b = steps_about_root(vkr_res, poly, x, dx, s, done, tangent, found);
                if (found) return b;
            }
        } else {
            run /= 2;
        }
    }
    // The search compares only the sign of the residual at x, proven to be
    // s: s stands in for it (and for the bracket's ra, as the halvings too
    // use only its sign).
    return vkr2(vkr_res, x, dx, done == 0 ? r0 : s, done + 1);
}

// The stepping search as the vapour side uses it: replayed, or as written.
Bracket step_search(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double x0,
                    double dx, double r0) {
    return replayed_or_written(x0, [&] { return vkr2_replayed(vkr_res, poly, x0, dx, r0); },
                               [&] { return vkr2(vkr_res, x0, dx, r0); });
}

// --- The halvings replayed ---------------------------------------------------
//
// Each halving keeps the half whose end differs in sign from a's residual,
// so it is decided by the sign of the residual at its midpoint alone. The
// polynomial's root δ* is found first (Newton's method, kept inside the
// bracket by halving); about it, with L a lower bound of the exact
// residual's slope over δ*·(1 ± ρ) and r* the polynomial's value at δ*,
// the exact residual at a δ farther than (r* + K)/L from δ* is farther than
// K − 56·u·S from zero, so the residual as computed there has the sign of
// the slope's side of δ* and is not 0. Midpoints nearer δ* take a real
// residual; midpoints beyond δ*·(1 ± ρ) have their sign proven one by one
// by the polynomial, or else take a real residual too. Only the halvings
// next to the root, some eight, compute one; each of those computes with
// it the next midpoint on the root's side, which serves when the halving
// goes there.

struct RootWindow {
    double root = 0.0;  // δ*
    // In volumes: below in_lo (down to out_lo) and above in_hi (up to
    // out_hi) the side of δ* gives the sign; between in_lo and in_hi a
    // residual is needed; beyond out_lo and out_hi the polynomial proves
    // signs one by one. Without a window every sign is proven so.
    double in_lo = 0.0, in_hi = -1.0, out_lo = 0.0, out_hi = -1.0;
    double above = 0.0;  // the sign of the residuals at volumes below in_lo
    RootFit fit;
};

// The volume of δ = d.
double volume_of(double d) { return 1.0 / (322.0 * d); }

// δ* between the reduced densities lo and hi by Newton's method from the
// volume guess, each step kept between them; false where it does not
// settle within twenty steps. (Nothing rests on δ* being a root: the window
// about it is built from the value there.)
bool find_root(const ResidualPolynomial& poly, double lo, double hi, double guess, RootFit& r) {
    if (!(lo > 0.0 && lo < hi && hi < 1e300)) return false;
    const double g = 1.0 / (322.0 * guess);
    double x = g > lo && g < hi ? g : (lo + hi) / 2.0, f = 0.0, f1 = 0.0;
    for (int k = 0;; ++k) {
        if (k == 20) return false;
        poly.at(x, f, f1);
        if (f == 0.0) break;
        const double next = std::fmin(std::fmax(x - f / f1, lo), hi);
        // Newton's steps shrink quadratically: after one of 1e-10·δ the
        // root is met to rounding, and a root a little off only widens the
        // window.
        const bool settled = std::fabs(next - x) <= 1e-10 * x;
        x = next;
        if (settled) break;
    }
    r.x = x;
    poly.derivatives_at(x, r.f, r.f1, r.f2, r.f3);
    return true;
}

// The window about δ* where the slope is bounded over δ*·(1 ± rho).
RootWindow window_about(const ResidualPolynomial& poly, const RootFit& r, double rho) {
    RootWindow w;
    const double x = r.x;
    if (!(x > 0.0 && rho > 0.0 && rho < 0.5)) return w;
    double s_max = 0.0;
    const double least = poly.least_slope(x, r.f1, r.f2, r.f3, rho, s_max);
    if (!(least > 0.0)) return w;
    // Distances in δ from δ*, with room for the rounding of 1/(322·v).
    const double near = (std::fabs(r.f) + kKnown * s_max) / least * (1.0 + 1e-9) + 8.0 * kUnit * x;
    const double far = rho * x * (1.0 - 1e-9) - 8.0 * kUnit * x;
    if (!(far > near)) return w;
    w.root = x;
    w.in_lo = volume_of(x + near) * (1.0 - 1e-14);
    w.in_hi = volume_of(x - near) * (1.0 + 1e-14);
    w.out_lo = volume_of(x + far) * (1.0 + 1e-14);
    w.out_hi = volume_of(x - far) * (1.0 - 1e-14);
    w.above = r.f1 > 0.0 ? 1.0 : -1.0;
    w.fit = r;
    return w;
}

// How far about δ* = x the slope is bounded for a bracket of the reduced
// densities lo to hi: twice its width, at most reach.
double reach_for(double lo, double hi, double x, double reach) {
    return std::fmin(reach, 2.0 * (hi - lo) / x);
}

// The window about δ* for the bracket of the volumes a and b.
RootWindow root_window(const ResidualPolynomial& poly, double a, double b, double guess,
                       double reach) {
    const double lo = 1.0 / (322.0 * std::fmax(a, b));
    const double hi = 1.0 / (322.0 * std::fmin(a, b));
    RootFit r;
    if (!find_root(poly, lo, hi, guess, r)) return {};
    return window_about(poly, r, reach_for(lo, hi, r.x, reach));
}

// The last steps of a replayed stepping search, from x (the volume of step
// done, whose residual has the sign s) towards the polynomial's root, whose
// δ the tangent at x gives roughly: about the root, the side of it gives
// every step's sign, so the steps are made by the very additions of the
// search until one lands past the root (the sign change) or within the
// root's window, where the search is taken up as written. found is false
// where the window does not reach back to x with the sign s.
Bracket steps_about_root(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double x,
                         double dx, double s, int done, double tangent, bool& found) {
    found = false;
    const double vt = volume_of(tangent);
    if (!(vt > 0.0 && std::fabs(vt - x) < 0.5 * x)) return {};
    const RootWindow w = root_window(poly, x, vt + (vt - x), vt, 1.0 / 32.0);
    if (!(w.in_hi >= 0.0)) return {};
    // Which side of the root the steps start from (the larger volumes when
    // they go down), and its sign.
    auto below = [&](double v) { return v < w.in_lo && v > w.out_lo; };
    auto above = [&](double v) { return v > w.in_hi && v < w.out_hi; };
    const bool down = dx < 0.0;
    if (!(down ? above(x) && -w.above == s : below(x) && w.above == s)) return {};
    // The residuals passed over must raise no flag but inexact: the steps
    // stay between out_lo and out_hi.
    if (!poly.covers(w.out_lo, w.out_hi)) return {};
    found = true;
    while (done < 10000) {
        const double next = x + dx;
        if (down ? above(next) : below(next)) {
            x = next;
            ++done;
            continue;
        }
        if (down ? below(next) : above(next)) return {x, next, s, -s, w.fit};
        break;
    }
    Bracket b = vkr2(vkr_res, x, dx, s, done + 1);
    b.root = w.fit;
    return b;
}

// vkr_bisect replayed: the halvings as written, each decided by a proven
// sign where there is one and by the residual where not. a moves only to a
// midpoint whose residual has ra's sign, so ra keeps its sign throughout
// and each side of δ* always moves the same end; where a residual is 0
// (the product of the signs no longer decides), the replay gives up and
// returns a nan. The end is tested only once the bracket may be narrow
// enough: below 1.01e-13 of the larger end.
double bisect_replayed(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double a,
                       double b, double ra, double rb, bool rb_known, const RootFit& root) {
    constexpr double gave_up = std::numeric_limits<double>::quiet_NaN();
    if (!(ra > 0.0 || ra < 0.0)) return gave_up;
    // The root found already serves where it lies in the bracket; else
    // Newton's method starts where the chord through the two residuals
    // meets zero, when both are known.
    const double d_lo = 1.0 / (322.0 * std::fmax(a, b)), d_hi = 1.0 / (322.0 * std::fmin(a, b));
    const bool positive = ra > 0.0;
    const double known = poly.known_over(d_lo, d_hi);  // K over the bracket
    RootWindow w;
    if (root.x > d_lo && root.x < d_hi) {
        w = window_about(poly, root, reach_for(d_lo, d_hi, root.x, 1.0 / 64.0));
    } else {
        double chord = rb_known && ra * rb < 0.0 ? a - ra * (b - a) / (rb - ra) : (a + b) / 2.0;
        // A wide bracket (above the critical pressure) is first halved as
        // far as the polynomial proves the signs point by point, to a
        // sixty-fourth of its volume, where Newton's method then starts
        // from the chord through the polynomial's values. None of these
        // halvings can end the bisection.
        auto wide = [&] { return std::fabs(b - a) > (a + b) / 64.0; };
        if (wide()) {
            // The residuals at the ends serve for the polynomial's values
            // there (they differ only by rounding).
            double fa = ra, fb = rb_known ? rb : poly.value(1.0 / (322.0 * b));
            while (wide()) {
                const double m = (a + b) / 2.0;
                double sign = 0.0, fm = 0.0;
                if (!poly.proves_sign_at(1.0 / (322.0 * m), known, sign, fm)) break;
                if ((sign > 0.0) == positive) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                    fb = fm;
                }
            }
            if (fa * fb < 0.0) chord = a - fa * (b - a) / (fb - fa);
        }
        w = root_window(poly, a, b, chord);
    }
    const double root_v = w.in_hi >= 0.0 ? volume_of(w.root) : (a + b) / 2.0;
    const bool low_moves_a = (w.above > 0.0) == positive;  // a midpoint below in_lo
    const double going_on = 1.01e-13 * std::fmax(a, b);
    double ahead_v = 0.0, ahead_r = 0.0;  // the residual computed ahead, and its volume
    bool ahead = false;
    for (;;) {
        const double m = (a + b) / 2.0;
        bool moved_a;
        if (m < w.in_lo && m > w.out_lo) {
            moved_a = low_moves_a;
        } else if (m > w.in_hi && m < w.out_hi) {
            moved_a = !low_moves_a;
        } else {
            double sign = 0.0;
            double f = 0.0;
            if (!(m >= w.in_lo && m <= w.in_hi) &&
                poly.proves_sign_at(1.0 / (322.0 * m), known, sign, f)) {
                moved_a = (sign > 0.0) == positive;
            } else {
                double rm;
                if (ahead && ahead_v == m) {
                    rm = ahead_r;
                } else {
                    // The next midpoint on the side of the root.
                    const bool up = (root_v - m) * (b - m) > 0.0;
                    const double next = up ? (m + b) / 2.0 : (a + m) / 2.0;
                    const Pair r = vkr_res(Pair{m, next});
                    rm = r[0];
                    ahead_v = next;
                    ahead_r = r[1];
                    ahead = true;
                }
                if (!(rm > 0.0 || rm < 0.0)) return gave_up;
                moved_a = (rm > 0.0) == positive;
            }
        }
        if (moved_a) a = m; else b = m;
        // The limit of 100000 halvings is never met here: the width halves
        // to below going_on within some sixty halvings, and from there the
        // end is tested each time, which two adjacent volumes pass.
        if (std::fabs(b - a) > going_on) continue;
        if (!(std::fabs(2.0 * (b - a) / (a + b)) >= 1e-13)) return (a + b) / 2.0;
    }
}

// The bisection of every search: replayed where the polynomial covers the
// bracket, else as written. ra is the residual at a, rb at b if known.
// rb_hint: the residual at b, known but not to steer the written halvings;
// root: the polynomial's root if the search found it already.
double halvings(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double a, double b,
                double ra, double rb, bool rb_known, double rb_hint = 0.0,
                const RootFit& root = {}) {
    auto written = [&] { return vkr_bisect(vkr_res, a, b, ra, rb, rb_known); };
    if (!poly.covers(std::fmin(a, b), std::fmax(a, b))) return written();
    const double r_chord = rb_known ? rb : rb_hint;
    return replayed_or_written(
        a,
        [&] {
            const double v = bisect_replayed(vkr_res, poly, a, b, ra, r_chord, r_chord != 0.0, root);
            return v == v ? v : written();
        },
        written);
}

// The liquid-side start volume v0 must lie below the liquid root (a positive
// residual). Just above 350 °C the root lies below the region-1 volume at
// 350 °C, as regions 1 and 3 meet only within their consistency; the start
// is then lowered by steps of 1e-4 of itself until the residual is
// positive. A start that already works is kept as it is.
struct Start {
    double v;  // the start volume
    double r;  // the residual there
};

Start liquid_start(const VkrResidual& vkr_res, double v0) {
    Start s{v0, vkr_res(v0)};
    for (int i = 0; !(s.r > 0.0); ++i) {
        if (i == 1000) HALT_MSG(msg::kVkr2);
        s.v *= 1.0 - 1e-4;
        s.r = vkr_res(s.v);
    }
    return s;
}

// The vapour side starts from the region-2 volume on the B23 line.
double vapour_start(double p) { return region2_v(p, b23_T(p) - 273.15); }

// The vapour root: stepping down from the start finds it first, unless the
// start already lies inside the two-phase loop (positive residual, met just
// above 16.5292 MPa), where stepping down would find the unstable middle
// root; then the search steps up.
double vapour_root(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double p) {
    const double vB = vapour_start(p);
    const double rB = vkr_res(vB);
    const double dx = rB > 0.0 ? 0.00001 : -0.00001;
    const Bracket s = step_search(vkr_res, poly, vB, dx, rB);
    return halvings(vkr_res, poly, s.a, s.b, s.ra, s.rb, true, 0.0, s.root);
}

// The liquid root: stepping up from the compressed-liquid volume at 350 °C
// meets it first.
double liquid_root(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double p,
                   double ts) {
    const Start v0 = liquid_start(vkr_res, vw_pt(p, 350.0, ts));
    const Bracket s = vkr2(vkr_res, v0.v, 0.00001, v0.r);
    return halvings(vkr_res, poly, s.a, s.b, s.ra, s.rb, true);
}

// Above the critical pressure there is one root, bisected between the
// liquid volume at 350 °C and the steam volume vB on B23. Just below B23
// the root lies above vB (regions 2 and 3 meet on B23 only within their
// consistency), and the residual at vB still has the liquid start's sign:
// the search then steps up from vB to the sign change, as the vapour side
// does below the critical pressure, and bisects that step instead.
double supercritical_root(const VkrResidual& vkr_res, const ResidualPolynomial& poly, double p) {
    const Start a = liquid_start(vkr_res, region1_v(p, 350.0));
    const double vB = vapour_start(p);
    const double rB = vkr_res(vB);
    if (rB > 0.0) {
        const Bracket s = vkr2(vkr_res, vB, 0.00001, rB);
        return halvings(vkr_res, poly, s.a, s.b, s.ra, s.rb, true);
    }
    return halvings(vkr_res, poly, a.v, vB, a.r, 0.0, false, rB);
}

}  // namespace

void vkr_pt(double p, double t, double ts, Side side, double& V1, double& V2) {
    const VkrResidual vkr_res(p, t);
    const ResidualPolynomial poly(vkr_res);
    if (p > P_CRIT) {
        const double v = supercritical_root(vkr_res, poly, p);
        V1 = v;
        V2 = v;
        return;
    }
    // The saturation temperature is met only within the round trip of
    // TS_P(PS_T(t)), up to about 1e-13 relative: a temperature within 1e-9
    // of it counts as saturated, so both phases are found. t = 0 lies far
    // below region 3 and is never saturated here.
    const double ts_line = (t != 0.0 && std::fabs((ts - t) / t) < 1e-9) ? t : ts;
    if (t == ts_line) {
        if (side != Side::liquid) V2 = vapour_root(vkr_res, poly, p);
        if (side != Side::vapour) V1 = liquid_root(vkr_res, poly, p, ts);
    }
    if (t < ts_line) {
        const double v = liquid_root(vkr_res, poly, p, ts);
        V1 = v;
        V2 = v;
    }
    if (t > ts_line) {
        const double v = vapour_root(vkr_res, poly, p);
        V1 = v;
        V2 = v;
    }
}

void detail::vkr_step_search(double p, double t, double x0, double dx, double& a, double& b) {
    const VkrResidual vkr_res(p, t);
    const Bracket s = vkr2(vkr_res, x0, dx, vkr_res(x0));
    a = s.a;
    b = s.b;
}

double detail::vkr_halvings(double p, double t, double a, double b, double rb) {
    const VkrResidual vkr_res(p, t);
    return vkr_bisect(vkr_res, a, b, vkr_res(a), rb, true);
}

double region3_h(double v, double t) {
    const Isotherm iso(t);
    const double delta = reduced_density(v);
    return iso.T * R * (iso.tau_phi_tau(delta) + iso.delta_phi_delta(delta));
}

double region3_s(double v, double t) {
    const Isotherm iso(t);
    const double delta = reduced_density(v);
    return (iso.tau_phi_tau(delta) - iso.phi(delta)) * R;
}

double Z3_VT(double v, double t) { return Isotherm(t).delta_phi_delta(reduced_density(v)); }

void VKR_PT(double p, double t, double& V1, double& V2) {
    vkr_pt(p, t, p > P_CRIT ? 0.0 : TS_P(p), Side::both, V1, V2);
}

namespace {

double branch_volume(double p, double t, int branch, const char* name) {
    if (branch != 1 && branch != 2) HALT_MSG(std::string(msg::kBadBranch) + name + ")");
    double V1 = 0.0;
    double V2 = 0.0;
    VKR_PT(p, t, V1, V2);
    return branch == 1 ? V1 : V2;
}

}  // namespace

double H3_PT(double p, double t, int branch) { return region3_h(branch_volume(p, t, branch, "H3_PT"), t); }

double S3_PT(double p, double t, int branch) { return region3_s(branch_volume(p, t, branch, "S3_PT"), t); }

}  // namespace mirtel

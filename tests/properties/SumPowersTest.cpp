// The sums build their powers by running products. Here every sum is also
// written out term by term with POWI, read from the printed coefficient
// tables, and the two must agree to the last bit on many points of each
// region; so must the volume search, which reuses residuals it has met.
#include "ForwardData.h"
#include "properties/Mirtel.h"
#include "properties/region1.h"
#include "properties/region2.h"
#include "properties/region3.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace mirtel;
using forward_data::Coefficient;

namespace {

::testing::AssertionResult same_bits(double expected, double actual, const std::string& where) {
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual)) return ::testing::AssertionSuccess();
    char text[160];
    std::snprintf(text, sizeof text, "%s: literal %a (%.17g), unit %a (%.17g)", where.c_str(), expected, expected, actual,
                  actual);
    return ::testing::AssertionFailure() << text;
}

std::string at(double p, double t) { return "p=" + std::to_string(p) + " t=" + std::to_string(t); }

// The B23 temperature in °C, from the boundary's printed coefficients.
double b23Celsius(double p) {
    return 572.54459862746 + std::sqrt((p - 13.91883977887) / 0.0010192970039326) - 273.15;
}

// Evenly spaced values from a to b, n of them.
std::vector<double> span(double a, double b, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(a + (b - a) * i / (n - 1));
    return v;
}

// --- the literal forms, one POWI per power --------------------------------

struct Region1Literal {
    std::vector<Coefficient> c = forward_data::table_IJn("table02_region1.csv");

    double h(double p, double t) const {
        const double T = t + 273.15, pi = p / 16.53, tau = 1386.0 / T, a = 7.1 - pi, b = tau - 1.222;
        double gt = 0.0;
        for (const auto& r : c) gt += r.n * POWI(r.I, a) * r.J * POWI(r.J - 1, b);
        return T * R * tau * gt;
    }
    double s(double p, double t) const {
        const double T = t + 273.15, pi = p / 16.53, tau = 1386.0 / T, a = 7.1 - pi, b = tau - 1.222;
        double g = 0.0, gt = 0.0;
        for (const auto& r : c) {
            g += r.n * POWI(r.I, a) * POWI(r.J, b);
            gt += r.n * POWI(r.I, a) * r.J * POWI(r.J - 1, b);
        }
        return (tau * gt - g) * R;
    }
    double v(double p, double t) const {
        const double T = t + 273.15, pi = p / 16.53, tau = 1386.0 / T, a = 7.1 - pi, b = tau - 1.222;
        double gp = 0.0;
        for (const auto& r : c) gp += -r.n * r.I * POWI(r.I - 1, a) * POWI(r.J, b);
        return T * R * pi * gp / (1000.0 * p);
    }
};

struct Region2Literal {
    std::vector<Coefficient> c0 = forward_data::table_J0n0("table10_region2_ideal.csv");
    std::vector<Coefficient> cr = forward_data::table_IJn("table11_region2_residual.csv");

    double h(double p, double t) const {
        const double T = t + 273.15, pi = p, tau = 540.0 / T, b = tau - 0.5;
        double g0t = 0.0, grt = 0.0;
        for (const auto& r : c0) g0t += r.n * r.J * POWI(r.J - 1, tau);
        for (const auto& r : cr) grt += r.n * POWI(r.I, pi) * r.J * POWI(r.J - 1, b);
        return T * R * tau * (g0t + grt);
    }
    double s(double p, double t) const {
        const double T = t + 273.15, pi = p, tau = 540.0 / T, b = tau - 0.5;
        double g0 = 0.0, g0t = 0.0, gr = 0.0, grt = 0.0;
        for (const auto& r : c0) {
            g0 += r.n * POWI(r.J, tau);
            g0t += r.n * r.J * POWI(r.J - 1, tau);
        }
        g0 = std::log(pi) + g0;
        for (const auto& r : cr) {
            gr += r.n * POWI(r.I, pi) * POWI(r.J, b);
            grt += r.n * POWI(r.I, pi) * r.J * POWI(r.J - 1, b);
        }
        return (tau * (g0t + grt) - (g0 + gr)) * R;
    }
    double v(double p, double t) const {
        const double T = t + 273.15, pi = p, tau = 540.0 / T, b = tau - 0.5;
        double grp = 0.0;
        for (const auto& r : cr) grp += r.n * r.I * POWI(r.I - 1, pi) * POWI(r.J, b);
        return T * R * pi * (1.0 / pi + grp) / (1000.0 * p);
    }
};

struct Region3Literal {
    std::vector<Coefficient> c = load();
    double n1 = forward_data::number(forward_data::csv("table30_region3.csv").at(0).at(3));

    static std::vector<Coefficient> load() {
        auto rows = forward_data::csv("table30_region3.csv");
        std::vector<Coefficient> out;
        for (std::size_t i = 1; i < rows.size(); ++i)
            out.push_back({std::atoi(rows[i][1].c_str()), std::atoi(rows[i][2].c_str()), forward_data::number(rows[i][3])});
        return out;
    }
    double z(double v, double t) const {
        const double T = t + 273.15, rho = 1.0 / v, delta = rho / 322.0, tau = 647.096 / T;
        double sum = 0.0;
        for (const auto& r : c) sum += r.n * r.I * POWI(r.I - 1, delta) * POWI(r.J, tau);
        return delta * (n1 / delta + sum);
    }
    double tau_phi_tau(double v, double t) const {
        const double T = t + 273.15, rho = 1.0 / v, delta = rho / 322.0, tau = 647.096 / T;
        double sum = 0.0;
        for (const auto& r : c) sum += r.n * POWI(r.I, delta) * r.J * POWI(r.J - 1, tau);
        return tau * sum;
    }
    double phi(double v, double t) const {
        const double T = t + 273.15, rho = 1.0 / v, delta = rho / 322.0, tau = 647.096 / T;
        double sum = 0.0;
        for (const auto& r : c) sum += r.n * POWI(r.I, delta) * POWI(r.J, tau);
        return n1 * std::log(delta) + sum;
    }
    double h(double v, double t) const { return (t + 273.15) * R * (tau_phi_tau(v, t) + z(v, t)); }
    double s(double v, double t) const { return (tau_phi_tau(v, t) - phi(v, t)) * R; }

    // The volume search exactly as written: both residuals at every step,
    // the residual at a afresh at every halving.
    double res(double p, double t, double v) const { return z(v, t) - 1000.0 * p * v / (R * (t + 273.15)); }
    void vkr2(double p, double t, double x0, double dx, double& a, double& b) const {
        double x = x0;
        for (int i = 1;; ++i) {
            const double x_old = x;
            x = x_old + dx;
            const double r_old = res(p, t, x_old), r = res(p, t, x);
            if (i > 10000) throw PropertyError("halt  в vkr2");
            if (!(r_old * r >= 0.0)) {
                a = x_old;
                b = x;
                return;
            }
        }
    }
    double bisect(double p, double t, double a, double b) const {
        for (int i = 0;;) {
            const double m = (a + b) / 2.0;
            if (res(p, t, a) * res(p, t, m) >= 0.0)
                a = m;
            else
                b = m;
            if (++i > 100000) throw PropertyError("НЕСХОДЯЩИЙСЯ ПРОЦЕСС В (VKR_PT)");
            if (!(std::fabs(2.0 * (b - a) / (a + b)) >= 1e-13)) return (a + b) / 2.0;
        }
    }
    // The liquid side starts below its root: lowered by 1e-4 of itself until
    // the residual is positive, at most 1000 times.
    double liquid_start(double p, double t, double v) const {
        for (int i = 0; !(res(p, t, v) > 0.0); ++i) {
            if (i == 1000) throw PropertyError("halt  в vkr2");
            v *= 1.0 - 1e-4;
        }
        return v;
    }
    void vkr(double p, double t, double& V1, double& V2) const {
        const double vB = V2_PT(p, b23Celsius(p));
        if (p > 22.064) {
            // One root, bisected from the liquid start to vB; where it lies
            // above vB (just below B23) the search steps up from vB first.
            const double v0 = liquid_start(p, t, V1_PT(p, 350.0));
            double a = v0, b = vB;
            if (res(p, t, vB) > 0.0) vkr2(p, t, vB, 0.00001, a, b);
            V1 = V2 = bisect(p, t, a, b);
            return;
        }
        double ts = TS_P(p);
        if (std::fabs((ts - t) / t) < 1e-9) ts = t;
        const double step_vapour = res(p, t, vB) > 0.0 ? 0.00001 : -0.00001;
        double a = 0.0, b = 0.0;
        if (t == ts) {
            vkr2(p, t, vB, step_vapour, a, b);
            V2 = bisect(p, t, a, b);
            vkr2(p, t, liquid_start(p, t, VW_PT(p, 350.0)), 0.00001, a, b);
            V1 = bisect(p, t, a, b);
        }
        if (t < ts) {
            vkr2(p, t, liquid_start(p, t, VW_PT(p, 350.0)), 0.00001, a, b);
            V1 = V2 = bisect(p, t, a, b);
        }
        if (t > ts) {
            vkr2(p, t, vB, step_vapour, a, b);
            V1 = V2 = bisect(p, t, a, b);
        }
    }
};

struct Region5Literal {
    std::vector<Coefficient> c0 = forward_data::region5("ideal");
    std::vector<Coefficient> cr = forward_data::region5("residual");

    void sums(double p, double t, double& g, double& gt) const {
        const double T = t + 273.15, pi = p, tau = 1000.0 / T;
        double g0 = 0.0, g0t = 0.0, gr = 0.0, grt = 0.0;
        for (const auto& r : c0) {
            g0 += r.n * POWI(r.J, tau);
            g0t += r.n * r.J * POWI(r.J - 1, tau);
        }
        for (const auto& r : cr) {
            gr += r.n * POWI(r.I, pi) * POWI(r.J, tau);
            grt += r.n * POWI(r.I, pi) * r.J * POWI(r.J - 1, tau);
        }
        g = (std::log(pi) + g0) + gr;
        gt = g0t + grt;
    }
    double h(double p, double t) const {
        double g, gt;
        sums(p, t, g, gt);
        const double T = t + 273.15, tau = 1000.0 / T;
        return T * R * tau * gt;
    }
    double s(double p, double t) const {
        double g, gt;
        sums(p, t, g, gt);
        const double tau = 1000.0 / (t + 273.15);
        return (tau * gt - g) * R;
    }
};

}  // namespace

TEST(SumPowers, Powi_SmallCases) {
    EXPECT_EQ(POWI(0, 0.0), 1.0);
    EXPECT_EQ(POWI(-2, 2.0), 0.25);
    EXPECT_EQ(POWI(3, -2.0), -8.0);
    // Repeated rounding, not a correctly rounded power: 1.1^7 step by step.
    double b = 1.0;
    for (int i = 0; i < 7; ++i) b = b * 1.1;
    EXPECT_TRUE(same_bits(b, POWI(7, 1.1), "1.1^7"));
    EXPECT_TRUE(same_bits(1.0 / b, POWI(-7, 1.1), "1.1^-7"));
}

TEST(SumPowers, Region1_BitIdenticalToPowiForm) {
    const Region1Literal lit;
    ASSERT_EQ(lit.c.size(), 34u);
    for (double p : span(0.0007, 100.0, 23))
        for (double t : span(0.0, 350.0, 29)) {
            EXPECT_TRUE(same_bits(lit.h(p, t), region1_h(p, t), "h " + at(p, t)));
            EXPECT_TRUE(same_bits(lit.s(p, t), region1_s(p, t), "s " + at(p, t)));
            EXPECT_TRUE(same_bits(lit.v(p, t), region1_v(p, t), "v " + at(p, t)));
        }
    // The checked and saturated forms go through the same sums.
    for (double p : span(0.001, 16.5, 17)) {
        const double ts = TS_P(p);
        EXPECT_TRUE(same_bits(lit.h(p, ts), HSW_P(p), "HSW_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.s(p, ts), SSW_P(p), "SSW_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.v(p, ts), VSW_P(p), "VSW_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.h(p, ts - 1.0), h_pt(p, ts - 1.0), "h_pt " + at(p, ts - 1.0)));
    }
}

TEST(SumPowers, Region2_BitIdenticalToPowiForm) {
    const Region2Literal lit;
    ASSERT_EQ(lit.c0.size(), 9u);
    ASSERT_EQ(lit.cr.size(), 43u);
    for (double p : span(0.0005, 100.0, 23))
        for (double t : span(0.0, 800.0, 33)) {
            EXPECT_TRUE(same_bits(lit.h(p, t), region2_h(p, t), "h " + at(p, t)));
            EXPECT_TRUE(same_bits(lit.s(p, t), region2_s(p, t), "s " + at(p, t)));
            EXPECT_TRUE(same_bits(lit.v(p, t), region2_v(p, t), "v " + at(p, t)));
        }
    for (double p : span(0.001, 16.5, 17)) {
        const double ts = TS_P(p);
        EXPECT_TRUE(same_bits(lit.h(p, ts), HSP_P(p), "HSP_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.s(p, ts), SSP_P(p), "SSP_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.s(p, ts + 5.0), S_PT(p, ts + 5.0), "S_PT " + at(p, ts + 5.0)));
    }
}

TEST(SumPowers, Region3_BitIdenticalToPowiForm) {
    const Region3Literal lit;
    ASSERT_EQ(lit.c.size(), 39u);
    for (double rho : span(50.0, 800.0, 31))
        for (double t : span(330.0, 600.0, 28)) {
            const double v = 1.0 / rho;
            EXPECT_TRUE(same_bits(lit.z(v, t), Z3_VT(v, t), "Z3 " + at(rho, t)));
            EXPECT_TRUE(same_bits(lit.h(v, t), region3_h(v, t), "h " + at(rho, t)));
            EXPECT_TRUE(same_bits(lit.s(v, t), region3_s(v, t), "s " + at(rho, t)));
        }
}

TEST(SumPowers, Region3_SearchBitIdenticalToLiteralSearch) {
    const Region3Literal lit;
    std::vector<std::pair<double, double>> points;
    for (double p : span(16.53, 22.064, 7)) points.push_back({p, TS_P(p)});  // both phases
    for (double t : span(350.5, 373.9, 6)) points.push_back({PS_T(t), t});    // the T-family round trip
    points.push_back({20.0, 360.0});                                          // liquid side
    points.push_back({20.0, 370.0});                                          // vapour side
    points.push_back({16.5295, TS_P(16.5295)});  // start inside the two-phase loop
    points.push_back({16.6, 360.0});
    for (double p : {25.0, 40.0, 100.0}) points.push_back({p, 380.0});  // one root
    for (double p : {20.0, 22.1, 70.0}) points.push_back({p, 350.001});  // liquid start lowered
    for (double p : {22.1, 70.0}) points.push_back({p, b23Celsius(p) - 0.005});  // root above vB
    for (const auto& [p, t] : points) {
        double E1 = 0.0, E2 = 0.0, V1 = 0.0, V2 = 0.0;
        lit.vkr(p, t, E1, E2);
        VKR_PT(p, t, V1, V2);
        EXPECT_TRUE(same_bits(E1, V1, "V1 " + at(p, t)));
        EXPECT_TRUE(same_bits(E2, V2, "V2 " + at(p, t)));
        EXPECT_TRUE(same_bits(lit.h(E1, t), H3_PT(p, t, 1), "H3 " + at(p, t)));
        EXPECT_TRUE(same_bits(lit.s(E2, t), S3_PT(p, t, 2), "S3 " + at(p, t)));
    }
    // The saturated states above 350 °C search each phase only once.
    for (double p : span(16.6, 22.0, 4)) {
        const double ts = TS_P(p);
        double E1 = 0.0, E2 = 0.0;
        lit.vkr(p, ts, E1, E2);
        EXPECT_TRUE(same_bits(lit.h(E1, ts), HSW_P(p), "HSW_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.h(E2, ts), HSP_P(p), "HSP_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.s(E1, ts), SSW_P(p), "SSW_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.s(E2, ts), SSP_P(p), "SSP_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(E1, VSW_P(p), "VSW_P " + at(p, ts)));
        lit.vkr(PS_T(ts), ts, E1, E2);
        EXPECT_TRUE(same_bits(lit.h(E2, ts), H_PX(p, 1.0), "H_PX " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.s(E1, ts), S_PX(p, 0.0), "S_PX " + at(p, ts)));
    }
}

// The stepping search computes residuals ahead of its scan. Over a dense
// grid of the saturated states above 350 °C and of region-3 points, every
// volume and every floating-point flag must be what the literal search,
// one residual after the other, leaves.
TEST(SumPowers, Region3_SearchAheadKeepsBitsAndFlagsOverADenseGrid) {
    const Region3Literal lit;
    auto flagsOf = [](auto&& f) {
        std::feclearexcept(FE_ALL_EXCEPT);
        f();
        return std::fetestexcept(FE_ALL_EXCEPT);
    };
    std::vector<std::pair<double, double>> points;
    for (double p : span(16.53, 22.064, 120)) points.push_back({p, TS_P(p)});
    for (double p : span(16.6, 100.0, 25))
        for (double t : span(350.0, 450.0, 41)) {
            RegionCode code = 0;
            std::string title;
            REGION_PT(p, t, code, title);
            if (code == 3 || code == 31 || code == 32) points.push_back({p, t});
        }
    // Above the critical pressure just below B23, where the root may lie
    // above the steam volume on B23.
    for (double p : span(22.07, 100.0, 40))
        for (double below : {0.0002, 0.001, 0.003, 0.006, 0.01, 0.015, 0.02, 0.03})
            points.push_back({p, b23Celsius(p) - below});
    ASSERT_GT(points.size(), 900u);
    for (const auto& [p, t] : points) {
        double E1 = 0.0, E2 = 0.0, V1 = 0.0, V2 = 0.0;
        const int literal = flagsOf([&] { lit.vkr(p, t, E1, E2); });
        const int unit = flagsOf([&] { VKR_PT(p, t, V1, V2); });
        EXPECT_TRUE(same_bits(E1, V1, "V1 " + at(p, t)));
        EXPECT_TRUE(same_bits(E2, V2, "V2 " + at(p, t)));
        EXPECT_EQ(literal, unit) << at(p, t);
    }
    for (double p : span(16.53, 22.064, 120)) {
        const double ts = TS_P(p);
        double E1 = 0.0, E2 = 0.0;
        lit.vkr(p, ts, E1, E2);
        EXPECT_TRUE(same_bits(lit.h(E2, ts), HSP_P(p), "HSP_P " + at(p, ts)));
        EXPECT_TRUE(same_bits(lit.h(E1, ts), HSW_P(p), "HSW_P " + at(p, ts)));
    }
}

// The vapour side's stepping search passes over the runs of steps whose
// residuals' sign its polynomial form proves, and every search decides its
// halvings by the side of that form's root, computing residuals only next
// to it. Over a denser grid,
// reaching into the corners where that form tells least (next to the
// critical point, on the saturation line up to 22.064 MPa, just below B23,
// the T-family round trip), every volume, every saturated state and every
// floating-point flag must still be what the literal search leaves.
TEST(SumPowers, Region3_ReplayedSearchKeepsBitsAndFlagsOverADenserGrid) {
    const Region3Literal lit;
    auto flagsOf = [](auto&& f) {
        std::feclearexcept(FE_ALL_EXCEPT);
        f();
        return std::fetestexcept(FE_ALL_EXCEPT);
    };
    std::vector<std::pair<double, double>> points;
    for (double p : span(16.5293, 22.064, 700)) points.push_back({p, TS_P(p)});
    for (double t : span(350.01, 373.945, 300)) points.push_back({PS_T(t), t});
    auto regionThree = [&](double p, double t) {
        RegionCode code = 0;
        std::string title;
        REGION_PT(p, t, code, title);
        if (code == 3 || code == 31 || code == 32) points.push_back({p, t});
    };
    for (double p : span(16.6, 100.0, 45))
        for (double t : span(350.0, 590.0, 97)) regionThree(p, t);
    for (double p : span(21.5, 23.5, 41))
        for (double t : span(370.0, 380.0, 41)) regionThree(p, t);
    for (double p : span(22.065, 100.0, 60))
        for (double below : {1e-5, 1e-4, 0.0005, 0.002, 0.004, 0.008, 0.012, 0.016, 0.025, 0.04})
            regionThree(p, b23Celsius(p) - below);
    ASSERT_GT(points.size(), 5000u);
    for (const auto& [p, t] : points) {
        double E1 = 0.0, E2 = 0.0, V1 = 0.0, V2 = 0.0;
        const int literal = flagsOf([&] { lit.vkr(p, t, E1, E2); });
        const int unit = flagsOf([&] { VKR_PT(p, t, V1, V2); });
        ASSERT_TRUE(same_bits(E1, V1, "V1 " + at(p, t)));
        ASSERT_TRUE(same_bits(E2, V2, "V2 " + at(p, t)));
        ASSERT_EQ(literal, unit) << at(p, t);
    }
    for (double p : span(16.5293, 22.064, 700)) {
        const double ts = TS_P(p);
        double E1 = 0.0, E2 = 0.0;
        lit.vkr(p, ts, E1, E2);
        ASSERT_TRUE(same_bits(lit.h(E2, ts), HSP_P(p), "HSP_P " + at(p, ts)));
        ASSERT_TRUE(same_bits(lit.h(E1, ts), HSW_P(p), "HSW_P " + at(p, ts)));
        ASSERT_TRUE(same_bits(lit.s(E2, ts), SSP_P(p), "SSP_P " + at(p, ts)));
    }
}

// Random points of a fixed seed over the same corners: the saturation line
// and the T-family round trip up to the critical point, region 3 over its
// whole range, and the band just below B23 above the critical pressure. The
// halvings are decided by the side of the polynomial's root; a window about
// it that is too narrow by even a few roundings shows here as a wrong bit.
// n points; returns how many were compared (all of them).
std::size_t compareRandomRegion3Points(std::uint64_t seed, std::size_t n) {
    const Region3Literal lit;
    std::mt19937_64 gen(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    auto flagsOf = [](auto&& f) {
        std::feclearexcept(FE_ALL_EXCEPT);
        f();
        return std::fetestexcept(FE_ALL_EXCEPT);
    };
    auto inRegion3 = [](double p, double t) {
        RegionCode code = 0;
        std::string title;
        REGION_PT(p, t, code, title);
        return code == 3 || code == 31 || code == 32;
    };
    std::size_t compared = 0;
    while (compared < n) {
        double p = 0.0, t = 0.0;
        switch (gen() % 5) {
            case 0: p = uniform(16.5293, 22.064); t = TS_P(p); break;
            case 1: t = uniform(350.0001, 373.9459); p = PS_T(t); break;
            case 2: p = uniform(16.53, 100.0); t = uniform(350.0, 600.0); break;
            case 3: p = uniform(21.0, 24.0); t = uniform(365.0, 385.0); break;
            default: p = uniform(22.0641, 100.0); t = b23Celsius(p) - std::pow(10.0, uniform(-6.0, -1.0)); break;
        }
        if (!inRegion3(p, t) && t != TS_P(p) && !(t > 350.0 && p == PS_T(t))) continue;
        double E1 = 0.0, E2 = 0.0, V1 = 0.0, V2 = 0.0;
        const int literal = flagsOf([&] { lit.vkr(p, t, E1, E2); });
        const int unit = flagsOf([&] { VKR_PT(p, t, V1, V2); });
        char where[96];
        std::snprintf(where, sizeof where, "p=%a t=%a", p, t);
        EXPECT_TRUE(same_bits(E1, V1, std::string("V1 ") + where));
        EXPECT_TRUE(same_bits(E2, V2, std::string("V2 ") + where));
        EXPECT_EQ(literal, unit) << where;
        if (::testing::Test::HasFailure()) return compared;
        ++compared;
    }
    return compared;
}

TEST(SumPowers, Region3_ReplayedSearchKeepsBitsAndFlagsOnRandomPoints) {
    EXPECT_EQ(compareRandomRegion3Points(20270102, 15000), 15000u);
}

// The same over 300 000 points, some thirty seconds: too slow for every
// run, it is run by hand (properties_tests --gtest_also_run_disabled_tests
// --gtest_filter='*ThreeHundredThousand*') after a change of the search.
TEST(SumPowers, DISABLED_Region3_ReplayedSearchOnThreeHundredThousandRandomPoints) {
    EXPECT_EQ(compareRandomRegion3Points(20270103, 300000), 300000u);
}

// The residual one step past the sign change is computed with it but is no
// part of the search: here that step lands on v = 0, a division by zero the
// literal search never makes, and its flags must not remain.
TEST(SumPowers, Region3_StepPastTheSignChangeLeavesNoFlag) {
    const Region3Literal lit;
    const double p = 20.0, t = 360.0, x0 = 0.0025, dx = -0.00125;  // liquid root ≈ 0.00168
    double a = 0.0, b = 0.0, la = 0.0, lb = 0.0;
    lit.vkr2(p, t, x0, dx, la, lb);
    ASSERT_EQ(lb, 0.00125);  // the sign changes at the first step; the second is 0
    std::feclearexcept(FE_ALL_EXCEPT);
    detail::vkr_step_search(p, t, x0, dx, a, b);
    const int flags = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(same_bits(la, a, "a"));
    EXPECT_TRUE(same_bits(lb, b, "b"));
    // Stepping on through v = 0 does raise them: the check can fail.
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double z = Z3_VT(0.0, t);
    (void)z;
    EXPECT_NE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

// The bisection computes a guessed next midpoint with each one. Here the
// guess is steered to the quarter point v = 0, which the halvings never
// visit (they move up to [x, 3x]); its division by zero must not remain,
// and the root must be the literal one. x = 3·2⁻¹¹ keeps every step exact.
TEST(SumPowers, Region3_UnusedGuessOfTheBisectionLeavesNoFlag) {
    const Region3Literal lit;
    const double x = 3.0 / 2048.0, p = 20.0, t = 360.0, a = -x, b = 3.0 * x;
    ASSERT_EQ((a + (a + b) / 2.0) / 2.0, 0.0);
    ASSERT_GT(lit.res(p, t, a) * lit.res(p, t, (a + b) / 2.0), 0.0);  // the first halving moves a
    std::feclearexcept(FE_ALL_EXCEPT);
    const double literal = lit.bisect(p, t, a, b);
    ASSERT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
    for (double rb : {1e300, -1e300, 0.0}) {  // a huge |rb| guesses the lower half
        std::feclearexcept(FE_ALL_EXCEPT);
        const double unit = detail::vkr_halvings(p, t, a, b, rb);
        EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0) << rb;
        EXPECT_TRUE(same_bits(literal, unit, "root, rb " + std::to_string(rb)));
    }
}

TEST(SumPowers, Region5_BitIdenticalToPowiForm) {
    const Region5Literal lit;
    ASSERT_EQ(lit.c0.size(), 6u);
    ASSERT_EQ(lit.cr.size(), 5u);
    for (double p : span(0.001, 10.0, 19))
        for (double t : span(800.0, 1800.0, 21)) {
            EXPECT_TRUE(same_bits(lit.h(p, t), H5_PT(p, t), "h " + at(p, t)));
            EXPECT_TRUE(same_bits(lit.s(p, t), S5_PT(p, t), "s " + at(p, t)));
        }
}

// Region 3 through the volume search, the general functions of (p, t) and
// of dryness, their messages, and arithmetic cleanliness on valid inputs.
#include "ForwardData.h"
#include "ForwardTestSupport.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace mirtel;
using forward_test::fails_with;

TEST(Region3Search, VolumesOnAndOffTheSaturationLine) {
    double V1 = 0.0, V2 = 0.0;
    VKR_PT(20.0, TS_P(20.0), V1, V2);
    EXPECT_LT(V1, V2);
    // Steam tables at 20 MPa: v′ ≈ 0.00204, v″ ≈ 0.00587 m³/kg.
    EXPECT_NEAR(V1, 0.00204, 0.00002);
    EXPECT_NEAR(V2, 0.00587, 0.00005);
    VKR_PT(20.0, 360.0, V1, V2);
    EXPECT_EQ(V1, V2);
    EXPECT_LT(V1, 0.0025) << "liquid-like below ts";
    VKR_PT(20.0, 370.0, V1, V2);
    EXPECT_EQ(V1, V2);
    EXPECT_GT(V1, 0.005) << "vapour-like above ts";
    // Above the critical pressure there is one root, found by bisection.
    VKR_PT(30.0, 380.0, V1, V2);
    EXPECT_EQ(V1, V2);
    EXPECT_NEAR(30.0, Z3_VT(V1, 380.0) * R * (380.0 + 273.15) / (1000.0 * V1), 1e-9);
}

TEST(Region3Search, MessagesWhereTheSearchCannotStart) {
    // At 300 °C the liquid volume at 350 °C lies far above the root: the
    // start is lowered 1000 times by 1e-4 without reaching it, below and
    // above the critical pressure alike (there the bisection would
    // otherwise run without a bracket and return some volume).
    double V1 = 0.0, V2 = 0.0;
    EXPECT_TRUE(fails_with([&] { VKR_PT(20.0, 300.0, V1, V2); }, "halt  в vkr2"));
    EXPECT_TRUE(fails_with([&] { VKR_PT(70.0, 200.0, V1, V2); }, "halt  в vkr2"));
    // Below 16.5292 MPa the liquid start, region 1 at 350 °C, is above the
    // saturation temperature, and its subcooling check stops the search.
    EXPECT_TRUE(fails_with([&] { H3_PT(16.0, 340.0, 1); }, "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (VW_PT)"));
    EXPECT_THROW(H3_PT(20.0, 360.0, 3), PropertyError);
    EXPECT_THROW(S3_PT(20.0, 360.0, 0), PropertyError);
}

// Just above 350 °C the region-3 liquid root lies below the region-1 volume
// at 350 °C that starts the search (the two regions meet at 623.15 K only
// within their consistency). Reference values: the region-3 equation of
// IAPWS-IF97 Table 30 solved independently for the liquid density at (p, t).
TEST(Region3Search, LiquidRootJustAbove350IsFoundBelowTheStart) {
    struct Case {
        double p, t, v, h, s;
    };
    const Case cases[] = {
        {70.0, 350.001, 1.377321061356937e-03, 1561.5582370872, 3.474654699734},
        {100.0, 350.0001, 1.311733324717979e-03, 1553.9177466621, 3.397768338754},
        {50.0, 350.005, 1.442462741811937e-03, 1576.0220411214, 3.543046113493},
        {30.0, 350.002, 1.552958149043730e-03, 1608.8064303801, 3.643524485759},
        {22.1, 350.001, 1.633473302271105e-03, 1635.4444193209, 3.706425307426},
        {20.0, 350.001, 1.664849690122633e-03, 1645.9646651579, 3.728863365892},  // code 31
    };
    for (const Case& c : cases) {
        double V1 = 0.0, V2 = 0.0;
        VKR_PT(c.p, c.t, V1, V2);
        EXPECT_NEAR(V1, c.v, 1e-12 * c.v) << c.p << " MPa, " << c.t << " °C";
        EXPECT_EQ(V1, V2);
        EXPECT_NEAR(h_pt(c.p, c.t), c.h, 1e-8 * c.h) << c.p << " MPa, " << c.t << " °C";
        EXPECT_NEAR(S_PT(c.p, c.t), c.s, 1e-9 * c.s) << c.p << " MPa, " << c.t << " °C";
    }
    // H_PS inherits the search: region 1's s at 350 °C gives, through the
    // backward temperature 350.000768… °C, the region-3 liquid state there.
    EXPECT_NEAR(H_PS(70.0, S_PT(70.0, 350.0)), 1561.5570918979, 1e-6);
}

TEST(GeneralPT, DispatchesOnTheRegionCode) {
    EXPECT_EQ(h_pt(0.1, 50.0), HW_PT(0.1, 50.0));
    EXPECT_NEAR(h_pt(0.1, 50.0), 209.41, 0.01);  // steam tables
    EXPECT_EQ(S_PT(0.1, 50.0), SW_PT(0.1, 50.0));
    EXPECT_EQ(h_pt(0.1, 150.0), H2_PT(0.1, 150.0));
    EXPECT_EQ(h_pt(16.6, 360.0), H2_PT(16.6, 360.0));
    EXPECT_EQ(h_pt(20.0, 360.0), H3_PT(20.0, 360.0, 1));  // code 31
    EXPECT_EQ(S_PT(20.0, 360.0), S3_PT(20.0, 360.0, 1));
    EXPECT_EQ(h_pt(20.0, 370.0), H3_PT(20.0, 370.0, 2));  // code 32
    EXPECT_EQ(S_PT(20.0, 370.0), S3_PT(20.0, 370.0, 2));
    EXPECT_EQ(h_pt(30.0, 380.0), H3_PT(30.0, 380.0, 1));  // code 3
    EXPECT_EQ(S_PT(30.0, 380.0), S3_PT(30.0, 380.0, 1));
    EXPECT_EQ(h_pt(5.0, 900.0), H5_PT(5.0, 900.0));
    EXPECT_EQ(S_PT(10.0, 1000.0), S5_PT(10.0, 1000.0));
    // Region 2 to region 5 at 800 °C, and region 2 to region 3 across B23,
    // meet to within the formulation's consistency.
    EXPECT_NEAR(h_pt(5.0, 800.0), h_pt(5.0, 800.0001), 0.1);
    EXPECT_NEAR(S_PT(5.0, 800.0), S_PT(5.0, 800.0001), 1e-4);
}

TEST(GeneralPT, SaturationLineNeedsADryness) {
    for (double p : {0.01, 1.0, 16.5, 20.0}) {
        const double ts = TS_P(p);
        EXPECT_TRUE(fails_with([&] { h_pt(p, ts); }, "Вы попали на линию насыщения (h_pt)")) << "p=" << p;
        EXPECT_TRUE(fails_with([&] { S_PT(p, ts); }, "Вы попали на линию насыщения (S_PT)")) << "p=" << p;
    }
    EXPECT_TRUE(fails_with([&] { h_pt(10.5, 850.0); }, forward_test::range_message));
    EXPECT_TRUE(fails_with([&] { S_PT(1.0, -0.001); }, forward_test::range_message));
}

TEST(WetSteam, DrynessWeighsTheSaturatedStates) {
    const double ts = TS_P(1.0);
    EXPECT_EQ(H_PX(1.0, 0.0), HSW_T(ts));
    EXPECT_EQ(H_PX(1.0, 1.0), HSP_T(ts));
    EXPECT_EQ(H_PX(1.0, 0.5), 0.5 * HSW_T(ts) + 0.5 * HSP_T(ts));
    EXPECT_EQ(S_PX(1.0, 0.0), SSW_T(ts));
    EXPECT_EQ(S_PX(1.0, 1.0), SSP_T(ts));
    EXPECT_EQ(S_PX(1.0, 0.25), 0.75 * SSW_T(ts) + 0.25 * SSP_T(ts));
    // The states come from ts and PS_T(ts), which agree with the pressure
    // family to rounding.
    EXPECT_NEAR(H_PX(1.0, 1.0), HSP_P(1.0), 1e-9);
}

TEST(WetSteam, MessagesOutsideTheDrynessRangeAndAboveTheCriticalPressure) {
    for (double x : {-1e-12, 1.0 + 1e-12, -1.0, 2.0}) {
        EXPECT_TRUE(fails_with([&] { H_PX(1.0, x); }, "  X<0 или X>1  в  H_PX")) << "x=" << x;
        EXPECT_TRUE(fails_with([&] { S_PX(1.0, x); }, "  X < 0 или X > 1  в  S_PX")) << "x=" << x;
    }
    EXPECT_TRUE(fails_with([&] { H_PX(25.0, 0.5); }, "При данной температуре нет состояния насыщения (HSW_T)"));
    EXPECT_TRUE(fails_with([&] { S_PX(25.0, 0.5); }, "При данной температуре нет состояния насыщения (SSW_T)"));
}

// The guard treats an invalid operation, a division by zero or an overflow
// as a failure, so no valid input may raise one anywhere, also in a branch
// whose value is not used.
TEST(FloatingPoint, ValidInputsRaiseNoArithmeticFault) {
    std::vector<double> pressures, temperatures;
    for (double p = 0.001; p <= 100.0; p *= 1.37) pressures.push_back(p);
    pressures.insert(pressures.end(), {16.5292, 16.53, 20.0, 22.064, 30.0, 100.0});
    for (double t = 0.0; t <= 1000.0; t += 13.7) temperatures.push_back(t);
    temperatures.insert(temperatures.end(), {350.0, 360.0, 370.0, 380.0, 800.0, 1000.0});
    int evaluated = 0;
    for (double p : pressures)
        for (double t : temperatures) {
            if (t == TS_P(p) || (p > 10.0 && t > 800.0)) continue;
            EXPECT_NO_THROW(guarded([&] { return h_pt(p, t) + S_PT(p, t); })) << "p=" << p << " t=" << t;
            ++evaluated;
        }
    EXPECT_GT(evaluated, 1000);
    for (double p : pressures) {
        if (p > P_CRIT) continue;
        EXPECT_NO_THROW(guarded([&] {
            return HSW_P(p) + HSP_P(p) + SSW_P(p) + SSP_P(p) + VSW_P(p) + H_PX(p, 0.3) + S_PX(p, 0.7);
        })) << "p=" << p;
    }
    for (double t = 0.01; t <= T_CRIT; t += 9.1)
        EXPECT_NO_THROW(guarded([&] { return HSW_T(t) + HSP_T(t) + SSW_T(t) + SSP_T(t); })) << "t=" << t;
    // The plainest fault: the saturation temperature of a negative pressure.
    EXPECT_THROW(guarded([] { return TS_P(-1.0); }), ArithmeticError);
}

// A trapping unit stops at the first fault of a call. An infinity from a
// division by zero or an overflow often goes on to an invalid operation, so
// when both flags are set the earlier fault is the one named.
TEST(FloatingPoint, TheFaultThatComesFirstIsNamed) {
    struct Case {
        const char* what;
        double (*f)();
        const char* message;
    };
    const Case cases[] = {
        {"ln 0 in TS_P(0)", [] { return TS_P(0.0); }, "Floating point division by zero"},
        {"ln of a negative pressure", [] { return TS_P(-1.0); }, "Invalid floating point operation"},
        {"10^400", [] { return POWI(400, 10.0); }, "Floating point overflow"},
        {"10^400 − 10^400",
         [] {
             const double big = POWI(400, 10.0);
             return big - big;
         },
         "Floating point overflow"},
        {"1/0 · 0",
         [] {
             volatile double zero = 0.0;
             return 1.0 / zero * zero;
         },
         "Floating point division by zero"},
    };
    for (const Case& c : cases) {
        try {
            guarded(c.f);
            ADD_FAILURE() << c.what << ": no fault reported";
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

namespace {

// The region-3 equation on its own, in long double: the pressure of a
// density at T from δ·φδ, and h and s there, from the printed Table 30.
struct Region3LongDouble {
    struct Row {
        int I, J;
        long double n;
    };
    std::vector<Row> rows;
    long double n1 = 0;

    Region3LongDouble() {
        const auto table = forward_data::csv("table30_region3.csv");
        n1 = std::strtold(table.at(0).at(3).c_str(), nullptr);
        for (std::size_t i = 1; i < table.size(); ++i)
            rows.push_back({std::atoi(table[i][1].c_str()), std::atoi(table[i][2].c_str()),
                            std::strtold(table[i][3].c_str(), nullptr)});
    }
    static long double power(long double x, int k) {
        long double r = 1;
        for (int i = 0; i < k; ++i) r *= x;
        return r;
    }
    // δφδ, τφτ and φ at ρ kg/m³ and T K.
    void terms(long double rho, long double T, long double& dphid, long double& tphit,
               long double& phi) const {
        const long double d = rho / 322, tau = 647.096L / T;
        dphid = n1;
        tphit = 0;
        phi = n1 * std::log(d);
        for (const Row& r : rows) {
            const long double term = r.n * power(d, r.I) * power(tau, r.J);
            dphid += r.I * term;
            tphit += r.J * term;
            phi += term;
        }
    }
    long double pressure(long double rho, long double T) const {
        long double a, b, c;
        terms(rho, T, a, b, c);
        return rho * static_cast<long double>(R) * T * a / 1000;
    }
    // The one root above the critical pressure, bisected in long double
    // between volumes a quarter below and above v near.
    long double volume(double p, double t, double near) const {
        const long double T = t + 273.15L;
        long double lo = 1 / (1.25L * near), hi = 1 / (0.8L * near);  // densities
        EXPECT_LT(pressure(lo, T), p);
        EXPECT_GT(pressure(hi, T), p);
        for (int i = 0; i < 200; ++i) {
            const long double m = (lo + hi) / 2;
            (pressure(m, T) < p ? lo : hi) = m;
        }
        return 1 / ((lo + hi) / 2);
    }
    long double h(long double v, double t) const {
        const long double T = t + 273.15L;
        long double a, b, c;
        terms(1 / v, T, a, b, c);
        return T * static_cast<long double>(R) * (b + a);
    }
    long double s(long double v, double t) const {
        long double a, b, c;
        terms(1 / v, t + 273.15L, a, b, c);
        return (b - c) * static_cast<long double>(R);
    }
};

// The B23 temperature in °C, from the boundary's printed coefficients.
double b23Celsius(double p) {
    return 572.54459862746 + std::sqrt((p - 13.91883977887) / 0.0010192970039326) - 273.15;
}

}  // namespace

// Above the critical pressure, within a few hundredths of a kelvin below
// B23, the region-3 root lies above the region-2 volume on B23 (the two
// equations meet there only within their consistency): the volume, h_pt and
// S_PT must still be the region-3 equation's own root.
TEST(Region3Search, SupercriticalRootJustBelowB23IsTheEquationsRoot) {
    const Region3LongDouble eq;
    struct Point {
        double p, t;
    };
    std::vector<Point> points = {{70.0, 533.95585}, {73.373104, 540.907942}};
    for (double p : {22.07, 22.1, 22.5, 23.0, 40.0, 70.0, 80.0})
        for (double below : {0.0005, 0.002, 0.005, 0.01, 0.02, 0.05})
            points.push_back({p, b23Celsius(p) - below});
    for (const auto& [p, t] : points) {
        const std::string at = std::to_string(p) + " MPa, " + std::to_string(t) + " °C";
        RegionCode code = 0;
        std::string title;
        REGION_PT(p, t, code, title);
        ASSERT_EQ(code, 3) << at;
        const double vB = V2_PT(p, b23Celsius(p));
        const long double v = eq.volume(p, t, vB);
        double V1 = 0.0, V2 = 0.0;
        VKR_PT(p, t, V1, V2);
        EXPECT_EQ(V1, V2) << at;
        EXPECT_NEAR(V1, v, 1e-12 * v) << at;
        const long double h = eq.h(v, t), s = eq.s(v, t);
        EXPECT_NEAR(h_pt(p, t), h, 1e-12 * h) << at;
        EXPECT_NEAR(S_PT(p, t), s, 1e-12 * s) << at;
    }
}

// Region 3 through the volume search, the general functions of (p, t) and
// of dryness, their messages, and arithmetic cleanliness on valid inputs.
#include "ForwardTestSupport.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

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

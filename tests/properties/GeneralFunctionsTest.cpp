// Region 3 through the volume search, the general functions of (p, t) and
// of dryness, their messages, and arithmetic cleanliness on valid inputs.
#include "ForwardTestSupport.h"
#include "Mirtel.h"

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
    // At 340 °C stepping up from the liquid volume at 350 °C meets no sign
    // change within 10000 steps.
    double V1 = 0.0, V2 = 0.0;
    EXPECT_TRUE(fails_with([&] { VKR_PT(20.0, 340.0, V1, V2); }, "halt  в vkr2"));
    // Below 16.5292 MPa the liquid start, region 1 at 350 °C, is above the
    // saturation temperature, and its subcooling check stops the search.
    EXPECT_TRUE(fails_with([&] { H3_PT(16.0, 340.0, 1); }, "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (VW_PT)"));
    EXPECT_THROW(H3_PT(20.0, 360.0, 3), PropertyError);
    EXPECT_THROW(S3_PT(20.0, 360.0, 0), PropertyError);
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

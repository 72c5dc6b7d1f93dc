// Regions 1 and 2 with the subcooling check, and the saturated states from
// pressure and from temperature, against steam-table values and the
// thermodynamics of the saturation line.
#include "ForwardTestSupport.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace mirtel;
using forward_test::above;
using forward_test::fails_with;

namespace {

// On the saturation line g′ = g″, so s″ − s′ = (h″ − h′)/Ts; the region
// equations meet this to within the formulation's own consistency.
void expect_clausius(double p, double h_water, double h_steam, double s_water, double s_steam) {
    const double Ts = TS_P(p) + 273.15;
    EXPECT_NEAR(s_steam - s_water, (h_steam - h_water) / Ts, 1e-4 * (s_steam - s_water)) << "p=" << p;
}

}  // namespace

TEST(Region1, SubcoolingCheckAllowsOneTenThousandthDegree) {
    const struct {
        std::function<double(double, double)> f;
        std::string message;
    } functions[] = {
        {HW_PT, "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (HW_PT)"},
        {SW_PT, "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (SW_PT)"},
        {VW_PT, "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (VW_PT)"},
    };
    // 30 MPa: beyond the critical point the check uses the extended
    // saturation equation, about 377 °C.
    for (double p : {0.01, 1.0, 10.0, 16.5, 30.0}) {
        const double ts = TS_P(p);
        for (const auto& fn : functions) {
            EXPECT_NO_THROW(fn.f(p, ts + 0.00009)) << fn.message << " p=" << p;
            EXPECT_TRUE(fails_with([&] { fn.f(p, ts + 0.0002); }, fn.message)) << "p=" << p;
        }
    }
    // The unchecked volume computes any point.
    EXPECT_NO_THROW(V1_PT(1.0, 300.0));
    EXPECT_EQ(V1_PT(1.0, 100.0), VW_PT(1.0, 100.0));
    EXPECT_EQ(VSW1_P(1.0), V1_PT(1.0, TS_P(1.0)));
}

TEST(SaturatedStates, OneMegapascal_FromRegions1And2) {
    const double ts = TS_P(1.0);
    EXPECT_EQ(HSW_P(1.0), HW_PT(1.0, ts));
    EXPECT_EQ(SSW_P(1.0), SW_PT(1.0, ts));
    EXPECT_EQ(VSW_P(1.0), V1_PT(1.0, ts));
    EXPECT_EQ(HSP_P(1.0), H2_PT(1.0, ts));
    EXPECT_EQ(SSP_P(1.0), S2_PT(1.0, ts));
    // Steam tables at 1 MPa, 179.88 °C.
    EXPECT_NEAR(ts, 179.886, 0.001);
    EXPECT_NEAR(HSW_P(1.0), 762.68, 0.02);
    EXPECT_NEAR(HSP_P(1.0), 2777.12, 0.02);
    EXPECT_NEAR(SSW_P(1.0), 2.1384, 0.0001);
    EXPECT_NEAR(SSP_P(1.0), 6.5850, 0.0001);
    EXPECT_NEAR(VSW_P(1.0), 0.0011272, 0.0000001);
    expect_clausius(1.0, HSW_P(1.0), HSP_P(1.0), SSW_P(1.0), SSP_P(1.0));
}

TEST(SaturatedStates, TwentyMegapascal_FromRegion3) {
    const double ts = TS_P(20.0);
    EXPECT_EQ(HSW_P(20.0), H3_PT(20.0, ts, 1));
    EXPECT_EQ(HSP_P(20.0), H3_PT(20.0, ts, 2));
    EXPECT_EQ(SSW_P(20.0), S3_PT(20.0, ts, 1));
    EXPECT_EQ(SSP_P(20.0), S3_PT(20.0, ts, 2));
    double V1 = 0.0, V2 = 0.0;
    VKR_PT(20.0, ts, V1, V2);
    EXPECT_EQ(VSW_P(20.0), V1);
    // Steam tables at 20 MPa, 365.75 °C.
    EXPECT_NEAR(ts, 365.75, 0.005);
    EXPECT_NEAR(HSW_P(20.0), 1827.10, 0.05);
    EXPECT_NEAR(HSP_P(20.0), 2411.39, 0.05);
    EXPECT_LT(SSW_P(20.0), SSP_P(20.0));
    expect_clausius(20.0, HSW_P(20.0), HSP_P(20.0), SSW_P(20.0), SSP_P(20.0));
}

TEST(SaturatedStates, RegionSwitchAt350C) {
    // The pressure family switches on the computed ts: 16.53 MPa lies just
    // above 350 °C, 16.5 MPa just below.
    ASSERT_GT(TS_P(16.53), 350.0);
    ASSERT_LT(TS_P(16.5), 350.0);
    EXPECT_EQ(HSW_P(16.53), H3_PT(16.53, TS_P(16.53), 1));
    EXPECT_EQ(HSW_P(16.5), HW_PT(16.5, TS_P(16.5)));
    EXPECT_EQ(HSP_P(16.5), H2_PT(16.5, TS_P(16.5)));
    // The temperature family switches on t itself; 350 °C is regions 1 and 2.
    const double t = 350.0, t3 = 350.0001;
    EXPECT_EQ(HSW_T(t), HW_PT(PS_T(t), t));
    EXPECT_EQ(SSW_T(t), SW_PT(PS_T(t), t));
    EXPECT_EQ(HSP_T(t), H2_PT(PS_T(t), t));
    EXPECT_EQ(SSP_T(t), S2_PT(PS_T(t), t));
    EXPECT_EQ(HSW_T(t3), H3_PT(PS_T(t3), t3, 1));
    EXPECT_EQ(SSW_T(t3), S3_PT(PS_T(t3), t3, 1));
    EXPECT_EQ(HSP_T(t3), H3_PT(PS_T(t3), t3, 2));
    EXPECT_EQ(SSP_T(t3), S3_PT(PS_T(t3), t3, 2));
    // Both sides describe the same states to within the formulation's
    // consistency at the region boundaries.
    EXPECT_NEAR(HSW_T(t), HSW_T(t3), 0.1);
    EXPECT_NEAR(HSP_T(t), HSP_T(t3), 0.1);
    EXPECT_NEAR(SSW_T(t), SSW_T(t3), 1e-4);
    EXPECT_NEAR(SSP_T(t), SSP_T(t3), 1e-4);
}

TEST(SaturatedStates, NoSaturationAboveTheCriticalPoint) {
    // At the critical pressure and temperature the states are computed,
    // with water and steam nearly alike.
    EXPECT_NEAR(HSW_P(P_CRIT), HSP_P(P_CRIT), 1.0);
    EXPECT_NEAR(HSW_P(P_CRIT), 2087.5, 5.0);
    EXPECT_NEAR(HSW_T(T_CRIT), HSP_T(T_CRIT), 1.0);
    EXPECT_NO_THROW(SSW_P(P_CRIT));
    EXPECT_NO_THROW(VSW_P(P_CRIT));
    EXPECT_NO_THROW(SSP_T(T_CRIT));
    const double p = above(P_CRIT), t = above(T_CRIT);
    const std::string by_p = "При данном давлении нет состояния насыщения ";
    const std::string by_t = "При данной температуре нет состояния насыщения ";
    EXPECT_TRUE(fails_with([&] { HSW_P(p); }, by_p + "(HSW_P)"));
    EXPECT_TRUE(fails_with([&] { SSW_P(p); }, by_p + "(SSW_P)"));
    EXPECT_TRUE(fails_with([&] { VSW_P(p); }, by_p + "(VSW_P)"));
    EXPECT_TRUE(fails_with([&] { HSP_P(p); }, by_p + "(HSP_P)"));
    EXPECT_TRUE(fails_with([&] { SSP_P(p); }, by_p + "(SSP_P)"));
    EXPECT_TRUE(fails_with([&] { HSW_T(t); }, by_t + "(HSW_T)"));
    EXPECT_TRUE(fails_with([&] { SSW_T(t); }, by_t + "(SSW_T)"));
    EXPECT_TRUE(fails_with([&] { HSP_T(t); }, by_t + "(HSP_T)"));
    EXPECT_TRUE(fails_with([&] { SSP_T(t); }, by_t + "(SSP_T)"));
}

// Just above 16.5292 MPa the region-2 volume on B23, where the vapour search
// starts, lies inside the two-phase loop; stepping down from it would meet
// the unstable middle root (about 2087 kJ/kg at 16.53 MPa).
TEST(SaturatedStates, VapourSearchStartingInsideTheLoop_FindsSaturatedSteam) {
    // Steam tables: h″ = 2563.6 kJ/kg at 350 °C, 16.529 MPa.
    EXPECT_NEAR(HSP_P(16.53), 2563.6, 0.5);
    for (double p = 16.5293; p <= 16.5303; p += 0.00005) {
        EXPECT_NEAR(HSP_P(p), 2563.6, 0.5) << "p=" << p;
        expect_clausius(p, HSW_P(p), HSP_P(p), SSW_P(p), SSP_P(p));
        double V1 = 0.0, V2 = 0.0;
        VKR_PT(p, TS_P(p), V1, V2);
        EXPECT_NEAR(V2, 0.00881, 0.0001) << "saturated-steam volume at 350 °C, p=" << p;
    }
}

// The temperature family meets the saturation line only within the round
// trip TS_P(PS_T(t)); a temperature within 1e-9 of it counts as saturated,
// so both phases are found (otherwise H_PX(20, 1) gives about 1827).
TEST(SaturatedStates, TemperatureFamilyAbove350C_GivesBothPhases) {
    EXPECT_NEAR(H_PX(20.0, 1.0), 2411.39, 0.05);
    EXPECT_NEAR(H_PX(20.0, 0.0), 1827.10, 0.05);
    EXPECT_NEAR(S_PX(20.0, 1.0), SSP_P(20.0), 1e-9);
    EXPECT_NEAR(S_PX(20.0, 0.0), SSW_P(20.0), 1e-9);
    for (double t = 350.01; t < 373.9; t += 0.0731) {
        const double ps = PS_T(t);
        EXPECT_NEAR(HSW_T(t), HSW_P(ps), 1e-6) << "t=" << t;
        EXPECT_NEAR(HSP_T(t), HSP_P(ps), 1e-6) << "t=" << t;
        EXPECT_NEAR(SSW_T(t), SSW_P(ps), 1e-9) << "t=" << t;
        EXPECT_NEAR(SSP_T(t), SSP_P(ps), 1e-9) << "t=" << t;
    }
    for (double p = 16.6; p < 22.0; p += 0.0977) {
        EXPECT_NEAR(H_PX(p, 1.0), HSP_P(p), 1e-6) << "p=" << p;
        EXPECT_NEAR(H_PX(p, 0.0), HSW_P(p), 1e-6) << "p=" << p;
        EXPECT_NEAR(S_PX(p, 1.0), SSP_P(p), 1e-9) << "p=" << p;
    }
}

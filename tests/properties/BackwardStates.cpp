// T_PH, T_PS, S_PH and H_PS: the saturation line, wet states, the far-side
// temperatures of the backward equations, round trips through the forward
// functions, and the refusals and warning of the (p,s) side.
#include "properties/Mirtel.h"
#include "properties/region1.h"
#include "properties/region2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace mirtel;

namespace {

const std::string ON_LINE_WARNING = "ВЫ ПОПАЛИ НА ЛИНИЮ НАСЫЩЕНИЯ (T_PS)";

template <class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const PropertyError& e) {
        return e.what();
    }
    return "";
}

// Collects the warnings given while it lives.
struct Warnings {
    std::vector<std::string> lines;
    ScopedWarningSink sink{[this](const std::string& w) { lines.push_back(w); }};
};

}  // namespace

// On the dome's edges S_PH and H_PS hand over to the dryness functions.
TEST(SphHps, ExactSaturatedValues_GiveDrynessZeroAndOne) {
    for (double p : {0.01, 1.0, 10.0, 16.0, 20.0}) {
        const double ts = TS_P(p);
        EXPECT_EQ(S_PH(p, HSW_P(p)), S_PX(p, 0)) << p;
        EXPECT_EQ(S_PH(p, HSW_P(p)), SSW_T(ts)) << p;
        EXPECT_EQ(S_PH(p, HSP_P(p)), S_PX(p, 1)) << p;
        EXPECT_EQ(S_PH(p, HSP_P(p)), SSP_T(ts)) << p;
        EXPECT_EQ(T_PH(p, HSW_P(p)), ts) << p;
        EXPECT_EQ(T_PH(p, HSP_P(p)), ts) << p;
        Warnings w;
        EXPECT_EQ(H_PS(p, SSW_P(p)), H_PX(p, 0)) << p;
        EXPECT_EQ(H_PS(p, SSP_P(p)), H_PX(p, 1)) << p;
        EXPECT_EQ(w.lines.size(), 2u) << p;
    }
}

// Only the (p,s) side reports the saturation line, and it goes on.
TEST(TPS, OnSaturationLine_WarnsAndReturnsSaturationTemperature) {
    for (double p : {0.1, 5.0, 20.0}) {
        {
            Warnings w;
            EXPECT_EQ(T_PS(p, SSP_P(p)), TS_P(p)) << p;
            ASSERT_EQ(w.lines.size(), 1u) << p;
            EXPECT_EQ(w.lines[0], ON_LINE_WARNING);
        }
        {
            Warnings w;
            EXPECT_EQ(T_PS(p, SSW_P(p)), TS_P(p)) << p;
            EXPECT_EQ(w.lines.size(), 1u) << p;
        }
        {
            Warnings w;
            const double mid = (SSW_P(p) + SSP_P(p)) / 2;
            EXPECT_EQ(T_PS(p, mid), TS_P(p)) << p;
            EXPECT_EQ(T_PH(p, HSP_P(p)), TS_P(p)) << p;
            EXPECT_TRUE(w.lines.empty()) << p;
        }
    }
}

TEST(TPH, WetAndNearCriticalPoints) {
    // Between 16.5292 and 22.064 MPa a wet point is region 3 and T_PH3 gives ts.
    EXPECT_EQ(T_PH(20, 1900), TS_P(20));
    for (double p : {0.01, 1.0, 10.0, 16.0}) {
        for (double x : {0.1, 0.5, 0.9}) EXPECT_EQ(T_PH(p, H_PX(p, x)), TS_P(p)) << p << " " << x;
    }
    // Above the critical pressure the secant walk of T_PH3 meets h within 1e-5.
    for (double h : {1700.0, 2000.0, 2400.0}) {
        const double t = T_PH(25, h);
        EXPECT_NEAR(h_pt(25, t), h, 1e-5 * h) << h;
    }
    for (double s : {4.0, 4.5, 5.0}) {
        const double t = T_PS(25, s);
        EXPECT_NEAR(S_PT(25, t), s, 1e-6 * s) << s;
    }
    // Below it the false-position loop from the saturation line.
    for (double h : {1700.0, 2500.0}) EXPECT_NEAR(h_pt(20, T_PH(20, h)), h, 1e-5 * h) << h;
}

TEST(SphHps, WetStates_FollowTheDryness) {
    for (double p : {0.005, 1.0, 7.0, 12.0, 16.5, 20.0}) {
        for (double x : {0.05, 0.3, 0.77, 0.99}) {
            EXPECT_NEAR(S_PH(p, H_PX(p, x)), S_PX(p, x), 1e-9 * S_PX(p, x)) << p << " " << x;
            EXPECT_NEAR(H_PS(p, S_PX(p, x)), H_PX(p, x), 1e-9 * H_PX(p, x)) << p << " " << x;
        }
    }
}

TEST(TPS2b, EntropyAbove800Degrees_IsRefused) {
    const std::string msg = "Ваше значение энтропии больше чем при 800 градусах(T_PS2b)";
    EXPECT_LT(S_PT(8, 800), 8.0);
    EXPECT_EQ(messageOf([] { T_PS2b(8, 8.0); }), msg);
    EXPECT_EQ(messageOf([] { T_PS(8, 8.0); }), msg);
    EXPECT_EQ(messageOf([] { H_PS(8, 8.0); }), msg);
    // Just below the entropy at 800 °C it is solved.
    const double s800 = S_PT(8, 800);
    EXPECT_NEAR(T_PS2b(8, s800 - 1e-6), 800, 0.01);
}

// Next to the saturation line a backward equation can put T a few mK on the
// wrong side of ts. Taking the state through S_PT or h_pt at that T would
// give the other phase; S_PH and H_PS keep the phase of their region test.
struct FarSide {
    const char* what;
    double p;
    double offset;  // from the saturated value, in h or s
};

TEST(SphHps, FarSideTemperature_KeepsPhaseOfRegionTest) {
    const FarSide ph[] = {{"steam above h''", 1.0, 0.001}, {"steam above h''", 8.0, 0.001},
                          {"water below h'", 1.0, -0.001}, {"water below h'", 8.0, -0.001}};
    for (const FarSide& c : ph) {
        const double ts = TS_P(c.p);
        const bool steam = c.offset > 0;
        const double hsat = steam ? HSP_P(c.p) : HSW_P(c.p);
        const double ssat = steam ? SSP_P(c.p) : SSW_P(c.p);
        const double h = hsat + c.offset;
        const double T = T_PH(c.p, h);
        ASSERT_TRUE(steam ? T < ts : T > ts) << c.what << " at " << c.p << ": T - ts = " << T - ts;
        // The unmended path lands in the other phase: off by the whole
        // entropy of evaporation.
        EXPECT_GT(std::fabs(S_PT(c.p, T) - ssat), 1.0) << c.what << " at " << c.p;
        // dh = T ds along the isobar; T within 25 mK of ts moves s by
        // cp·25 mK/T, under 5e-4 for cp below 8 kJ/(kg·K).
        const double expected = ssat + c.offset / (ts + 273.15);
        EXPECT_NEAR(S_PH(c.p, h), expected, 5e-4) << c.what << " at " << c.p;
        EXPECT_EQ(S_PH(c.p, h), steam ? region2_s(c.p, T) : region1_s(c.p, T));
    }
    const FarSide ps[] = {{"steam above s''", 1.0, 1e-6}, {"steam above s''", 8.0, 1e-6},
                          {"water below s'", 1.0, -1e-6}, {"water below s'", 8.0, -1e-6}};
    for (const FarSide& c : ps) {
        const double ts = TS_P(c.p);
        const bool steam = c.offset > 0;
        const double hsat = steam ? HSP_P(c.p) : HSW_P(c.p);
        const double ssat = steam ? SSP_P(c.p) : SSW_P(c.p);
        const double s = ssat + c.offset;
        const double T = T_PS(c.p, s);
        ASSERT_TRUE(steam ? T < ts : T > ts) << c.what << " at " << c.p << ": T - ts = " << T - ts;
        EXPECT_GT(std::fabs(h_pt(c.p, T) - hsat), 1000.0) << c.what << " at " << c.p;
        // Within 25 mK of ts, h differs from the saturated value by cp·ΔT.
        EXPECT_NEAR(H_PS(c.p, s), hsat, 0.2) << c.what << " at " << c.p;
        EXPECT_EQ(H_PS(c.p, s), steam ? region2_h(c.p, T) : region1_h(c.p, T));
    }
}

// The backward temperatures stay within 25 mK of the forward state, the
// tolerance the standard sets for its backward equations; the iterations of
// region 3 and subregion 2b meet their own tolerances, which are finer.
TEST(BackwardFunctions, RoundTripThroughForwardFunctions) {
    struct State {
        const char* region;
        double p, t;
    };
    const State states[] = {
        {"1", 0.1, 20},     {"1", 1, 100},      {"1", 10, 250},     {"1", 50, 300},   {"1", 100, 340},
        {"1", 16, 340},     {"1", 0.002, 5},    {"2a", 0.01, 50},   {"2a", 0.1, 200}, {"2a", 1, 400},
        {"2a", 3, 700},     {"2a", 0.001, 790}, {"2b", 5, 300},     {"2b", 6, 600},   {"2b", 10, 700},
        {"2b", 50, 750},    {"2b", 100, 790},   {"2c", 10, 320},    {"2c", 15, 400},  {"2c", 30, 420},
        {"2c", 80, 600},    {"3", 25, 380},     {"3", 30, 400},     {"31", 20, 360},  {"32", 20, 370},
        {"3", 50, 400},     {"3", 100, 390},    {"31", 17, 353},    {"32", 21, 372},
    };
    for (const State& st : states) {
        const double h = h_pt(st.p, st.t);
        const double s = S_PT(st.p, st.t);
        // Local slopes for turning 25 mK into h and s.
        const double cp = (h_pt(st.p, st.t + 0.01) - h_pt(st.p, st.t - 0.01)) / 0.02;
        const double T = st.t + 273.15;
        EXPECT_NEAR(T_PH(st.p, h), st.t, 0.025) << st.region << " (" << st.p << ", " << st.t << ")";
        EXPECT_NEAR(T_PS(st.p, s), st.t, 0.025) << st.region << " (" << st.p << ", " << st.t << ")";
        EXPECT_NEAR(S_PH(st.p, h), s, cp * 0.025 / T) << st.region << " (" << st.p << ", " << st.t << ")";
        EXPECT_NEAR(H_PS(st.p, s), h, cp * 0.025) << st.region << " (" << st.p << ", " << st.t << ")";
    }
}

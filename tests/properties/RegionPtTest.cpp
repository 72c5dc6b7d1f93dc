// The region test of (p, t): its codes, titles, range limits and messages.
#include "ForwardTestSupport.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <string>

using namespace mirtel;
using forward_test::above;
using forward_test::below;
using forward_test::fails_with;
using forward_test::range_message;

namespace {

const std::string caller_title = "title of the caller";

struct Classified {
    RegionCode code;
    std::string title;
};

Classified classify(double p, double t) {
    Classified c{-7, caller_title};
    REGION_PT(p, t, c.code, c.title);
    return c;
}

struct Case {
    double p, t;
    RegionCode code;
    std::string title;
};

void check(const Case& c) {
    const Classified got = classify(c.p, c.t);
    EXPECT_EQ(got.code, c.code) << "p=" << c.p << " t=" << c.t;
    EXPECT_EQ(got.title, c.title) << "p=" << c.p << " t=" << c.t;
}

const std::string liquid = " ЖИДКОСТЬ (область 1)";
const std::string steam = " ПЕРЕГРЕТЫЙ ПАР (область 2)";
const std::string near_critical = " ОКОЛОКРИТИЧЕСКАЯ (область 3)";
const std::string saturation = "  ЛИНИЯ НАСЫЩЕНИЯ (область 4)";
const std::string high = "  ВЫСОКИЕ ТЕМПЕРАТУРЫ (область 5)";

}  // namespace

TEST(RegionPt, ClassifiesListedPoints) {
    const Case cases[] = {
        {0.1, 50, 1, liquid},
        {0.1, 150, 2, steam},
        {20, 360, 31, caller_title},  // region 3 below the critical pressure: title untouched
        {20, 370, 32, caller_title},
        {30, 380, 3, near_critical},
        {30, 500, 2, steam},
        {5, 900, 5, high},
        {10, 1000, 5, high},
        {16.6, 360, 2, steam},
        {100, 300, 1, liquid},
        {100, 800, 2, steam},  // region 2 up to 800 °C at every pressure
    };
    for (const Case& c : cases) check(c);
}

TEST(RegionPt, SaturationLineOnlyAtTheExactSaturationTemperature) {
    // TS_P is a pure function: the temperature it returns, passed back with
    // the same pressure, lies on the line; the neighbouring doubles do not.
    const struct {
        double p;
        RegionCode below, above;
    } cases[] = {
        {0.001, 1, 2}, {0.1, 1, 2}, {1, 1, 2}, {10, 1, 2}, {16.5, 1, 2}, {18, 31, 32}, {20, 31, 32}, {22.064, 31, 32},
    };
    for (const auto& c : cases) {
        const double ts = TS_P(c.p);
        check({c.p, ts, 4, saturation});
        EXPECT_EQ(classify(c.p, below(ts)).code, c.below) << "p=" << c.p;
        EXPECT_EQ(classify(c.p, above(ts)).code, c.above) << "p=" << c.p;
    }
}

TEST(RegionPt, RangeLimits) {
    const struct {
        double p, t;
        bool accepted;
    } cases[] = {
        {10, 850, true},                  // region 5 up to 10 MPa
        {above(10), 850, false},          // above 10 MPa only up to 800 °C
        {20, 800, true},
        {20, 800.000000000002, false},
        {5, 1000, true},
        {5, above(1000), false},
        {100, 300, true},
        {100.00000000001, 300, true},     // the limit itself is accepted
        {100.0000001, 300, false},
        {1, -1e-10, true},                // a rounding below 0 °C is accepted
        {1, -1e-9, true},
        {1, -0.001, false},
        {0, 100, false},
        {-1, 100, false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(classify(c.p, c.t)) << "p=" << c.p << " t=" << c.t;
        } else {
            RegionCode code = -7;
            std::string title = caller_title;
            EXPECT_TRUE(fails_with([&] { REGION_PT(c.p, c.t, code, title); }, range_message))
                << "p=" << c.p << " t=" << c.t;
            EXPECT_EQ(code, 0);
            EXPECT_EQ(title, "  ОБЛАСТЬ НЕДОПУСТИМЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ");
        }
    }
}

TEST(RegionPt, PointsThatNoRuleMatchesAreOutOfRange) {
    // Above 10 MPa between 800 °C and the limit 800.000000000001 °C, T lies
    // above 1073.15 K, past region 2 but outside region 5.
    const double t_gap = 800.0000000000005;
    ASSERT_GT(t_gap + 273.15, 1073.15);
    // Just below 16.5292 MPa the saturation temperature is still above
    // 350 °C, so a liquid point between 350 °C and ts is neither region 1
    // (up to 350 °C) nor region 3 (from 16.5292 MPa).
    const double p_gap = below(16.5292);
    const double t_liquid = 350.0001;
    ASSERT_LT(t_liquid, TS_P(p_gap));
    for (const auto& [p, t] : {std::pair{20.0, t_gap}, std::pair{p_gap, t_liquid}}) {
        RegionCode code = -7;
        std::string title = caller_title;
        EXPECT_TRUE(fails_with([&] { REGION_PT(p, t, code, title); }, range_message)) << "p=" << p << " t=" << t;
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(fails_with([&] { h_pt(p, t); }, range_message));
        EXPECT_TRUE(fails_with([&] { S_PT(p, t); }, range_message));
    }
    // On the other side of each gap the point is classified.
    EXPECT_EQ(classify(20.0, 800.0).code, 2);
    EXPECT_EQ(classify(16.5292, t_liquid).code, 31);
    EXPECT_EQ(classify(p_gap, above(TS_P(p_gap))).code, 2);
}

TEST(RegionPt, BoundaryAt16_5292MPaAnd350C) {
    // 350 °C itself is region 1 below the saturation temperature at any
    // pressure; just above it, 16.5292 MPa separates region 2 from region 3.
    check({20, 350, 1, liquid});
    check({20, 350.001, 31, caller_title});
    check({16.6, 350.001, 31, caller_title});
    check({below(16.5292), 360, 2, steam});
    check({16.5292, 360, 2, steam});
    check({30, 350.001, 3, near_critical});
}

TEST(RegionPt, CriticalPressureSeparatesRegion3Codes) {
    check({22.064, 380, 32, caller_title});
    check({above(22.064), 380, 3, near_critical});
    check({22.064, 370, 31, caller_title});
    check({above(22.064), 370, 3, near_critical});
}

TEST(SaturationLine, CriticalPointAnd350C) {
    EXPECT_NEAR(TS_P(P_CRIT), T_CRIT, 1e-6);
    EXPECT_NEAR(PS_T(350.0), 16.5292, 0.00005);
    // Beyond the critical point the saturation equation still gives a value,
    // about 374 to 377 °C up to 100 MPa.
    EXPECT_GT(TS_P(30.0), 374.0);
    EXPECT_LT(TS_P(100.0), 378.0);
}

TEST(SaturationLine, PressureAndTemperatureEquationsAreInverse) {
    for (double t = 0.01; t < 373.9; t += 7.3) EXPECT_NEAR(TS_P(PS_T(t)), t, 1e-9 * (t + 273.15)) << "t=" << t;
}

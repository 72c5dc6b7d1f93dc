// The (p,h) and (p,s) region tests: codes of known points, titles, range
// limits and the boundaries between the regions.
#include "properties/Mirtel.h"
#include "properties/boundaries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace mirtel;

namespace {

const std::string OUT_OF_RANGE_TITLE = "  ОБЛАСТЬ НЕДОПУСТИМЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ";
const std::string PH_RANGE = "ЗАДАННЫЕ P И H ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:";
const std::string PS_RANGE = "ЗАДАННЫЕ P И S ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:";

RegionCode codePH(double p, double h) {
    RegionCode code = 99;
    std::string title;
    REGION_PH(p, h, code, title);
    return code;
}

RegionCode codePS(double p, double s) {
    RegionCode code = 99;
    std::string title;
    REGION_PS(p, s, code, title);
    return code;
}

// The message of the PropertyError that f throws, or "" if it returns.
template <class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const PropertyError& e) {
        return e.what();
    }
    return "";
}

double below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }
double above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

struct Point {
    double p, x;
    RegionCode code;
};

}  // namespace

TEST(RegionPH, ClassifiesListedPoints) {
    const Point points[] = {
        {0.1, 417.0, 1}, {0.1, 1500, -1}, {0.1, 2800, 21}, {5, 3500, 22},
        {8, 2800, 23},   {20, 1900, 3},   {25, 2000, 3},   {25, 0, 1},
    };
    for (const Point& pt : points) EXPECT_EQ(codePH(pt.p, pt.x), pt.code) << "(" << pt.p << ", " << pt.x << ")";
}

TEST(RegionPS, ClassifiesListedPoints) {
    const Point points[] = {
        {0.1, 1.0, 1}, {0.1, 5.0, -1}, {8, 6.0, 22}, {20, 5.75, 23}, {25, 4.5, 3},
    };
    for (const Point& pt : points) EXPECT_EQ(codePS(pt.p, pt.x), pt.code) << "(" << pt.p << ", " << pt.x << ")";
}

TEST(RegionPH, TitlesBelongToCodes) {
    struct Titled {
        double p, h;
        RegionCode code;
        std::string title;
    };
    const Titled cases[] = {
        {0.1, 1500, -1, "  ОБЛАСТЬ ВЛАЖНОГО ПАРА"},
        {0.1, 417.0, 1, " ЖИДКОСТЬ (область 1)"},
        {0.1, 2800, 21, " ПЕРЕГРЕТЫЙ ПАР (подобласть 2a)"},   // Latin a
        {5, 3500, 22, " ПЕРЕГРЕТЫЙ ПАР (подобласть 2b)"},     // Latin b
        {8, 2800, 23, " ПЕРЕГРЕТЫЙ ПАР (подобласть 2\xD1\x81)"},  // Cyrillic с
        {25, 2000, 3, " ОКОЛОКРИТИЧЕСКАЯ (область 3)"},
        {1, HSP_P(1), 4, "  ЛИНИЯ НАСЫЩЕНИЯ (область 4)"},
    };
    for (const Titled& c : cases) {
        RegionCode code = 99;
        std::string title = "caller's";
        REGION_PH(c.p, c.h, code, title);
        EXPECT_EQ(code, c.code) << "(" << c.p << ", " << c.h << ")";
        EXPECT_EQ(title, c.title) << "(" << c.p << ", " << c.h << ")";
    }
    RegionCode code = 99;
    std::string title;
    REGION_PS(8, 6.0, code, title);
    EXPECT_EQ(title, " ПЕРЕГРЕТЫЙ ПАР (подобласть 2b)");
    REGION_PS(0.1, 5.0, code, title);
    EXPECT_EQ(title, "  ОБЛАСТЬ ВЛАЖНОГО ПАРА");
}

// Each limit with a point just inside and one just outside.
TEST(RegionPH, RangeLimits_InsideAcceptedOutsideRefused) {
    struct Limit {
        double p, h;
        bool inside;
    };
    const Limit limits[] = {
        {100, 3000, true},           {100.0000001, 3000, false},
        {0.001, 3000, true},         {0.000999999, 3000, false},
        {1, -1e-14, true},           {1, -1e-12, false},
        {0.001, 4642.8, true},       {0.001, 4642.8001, false},
        {0, 100, false},             {-1, 100, false},
    };
    for (const Limit& l : limits) {
        RegionCode code = 99;
        std::string title = "caller's";
        const std::string msg = messageOf([&] { REGION_PH(l.p, l.h, code, title); });
        if (l.inside) {
            EXPECT_EQ(msg, "") << "(" << l.p << ", " << l.h << ")";
        } else {
            EXPECT_EQ(msg, PH_RANGE) << "(" << l.p << ", " << l.h << ")";
            EXPECT_EQ(code, 0);
            EXPECT_EQ(title, OUT_OF_RANGE_TITLE);
            // The callers refuse with the same message before computing anything.
            EXPECT_EQ(messageOf([&] { T_PH(l.p, l.h); }), PH_RANGE);
            EXPECT_EQ(messageOf([&] { S_PH(l.p, l.h); }), PH_RANGE);
        }
    }
}

TEST(RegionPS, RangeLimits_InsideAcceptedOutsideRefused) {
    struct Limit {
        double p, s;
        bool inside;
    };
    const Limit limits[] = {
        {100, 6, true},           {100.0000001, 6, false},
        {0.00099999, 9, true},    {0.00099998, 9, false},
        {1, -0.0086, true},       {1, -0.0087, false},
        {0.001, 12.1055, true},   {0.001, 12.1056, false},
        {0, 1, false},            {-1, 1, false},
    };
    for (const Limit& l : limits) {
        RegionCode code = 99;
        std::string title = "caller's";
        const std::string msg = messageOf([&] { REGION_PS(l.p, l.s, code, title); });
        if (l.inside) {
            EXPECT_EQ(msg, "") << "(" << l.p << ", " << l.s << ")";
        } else {
            EXPECT_EQ(msg, PS_RANGE) << "(" << l.p << ", " << l.s << ")";
            EXPECT_EQ(code, 0);
            EXPECT_EQ(title, OUT_OF_RANGE_TITLE);
            EXPECT_EQ(messageOf([&] { T_PS(l.p, l.s); }), PS_RANGE);
            EXPECT_EQ(messageOf([&] { H_PS(l.p, l.s); }), PS_RANGE);
        }
    }
}

// The saturation line itself is code 4 on both sides of the dome; one double
// off it, the point is wet or single-phase.
TEST(RegionPH, SaturationLine_ExactValuesAreCodeFour) {
    for (double p : {0.01, 1.0, 3.0, 10.0, 16.0}) {
        const double hw = HSW_P(p);
        const double hs = HSP_P(p);
        EXPECT_EQ(codePH(p, hw), 4) << p;
        EXPECT_EQ(codePH(p, hs), 4) << p;
        EXPECT_EQ(codePH(p, below(hw)), 1) << p;
        EXPECT_EQ(codePH(p, above(hw)), -1) << p;
        EXPECT_EQ(codePH(p, below(hs)), -1) << p;
        EXPECT_NE(codePH(p, above(hs)), 4) << p;
        EXPECT_NE(codePH(p, above(hs)), -1) << p;
    }
}

TEST(RegionPS, SaturationLine_ExactValuesAreCodeFour) {
    for (double p : {0.01, 1.0, 3.0, 10.0, 16.0}) {
        const double sw = SSW_P(p);
        const double ss = SSP_P(p);
        EXPECT_EQ(codePS(p, sw), 4) << p;
        EXPECT_EQ(codePS(p, ss), 4) << p;
        EXPECT_EQ(codePS(p, below(sw)), 1) << p;
        EXPECT_EQ(codePS(p, above(sw)), -1) << p;
        EXPECT_EQ(codePS(p, below(ss)), -1) << p;
        EXPECT_NE(codePS(p, above(ss)), 4) << p;
        EXPECT_NE(codePS(p, above(ss)), -1) << p;
    }
}

// Above the critical pressure h′ = h″ = 0 stand in for the missing dome; the
// saturation-line rule is limited to lower pressures, so h = 0 is liquid.
TEST(RegionPH, ZeroEnthalpyAboveCriticalPressure_IsLiquid) {
    EXPECT_EQ(codePH(25, 0), 1);
    EXPECT_EQ(codePH(100, 0), 1);
    EXPECT_EQ(T_PH(25, 0), T_PH1(25, 0));
}

TEST(RegionPH, SubregionBoundaries_FourMegapascalsAndB2bc) {
    EXPECT_EQ(codePH(4, 3000), 21);
    EXPECT_EQ(codePH(4.001, 3000), 22);
    // B2bc: above the line in h it is 2b, below 2c.
    const double hbc = b2bc_h(10);
    EXPECT_EQ(codePH(10, hbc + 0.01), 22);
    EXPECT_EQ(codePH(10, hbc - 0.01), 23);
    // Above 16.5292 MPa the B23 enthalpy itself belongs to region 3.
    const double hB = h_pt(25, b23_T(25) - 273.15);
    EXPECT_EQ(codePH(25, hB), 3);
    EXPECT_EQ(codePH(25, above(hB)), 23);
}

TEST(RegionPS, SubregionBoundaries_FourMegapascalsSaturatedEntropyAndB23) {
    EXPECT_EQ(codePS(4, 6.5), 21);
    EXPECT_EQ(codePS(4.001, 6.5), 22);
    // s″ at 6.5467 MPa divides 2b (from it upwards) from 2c, at any higher p.
    const double sc = SSP_P(6.5467);
    for (double p : {10.0, 16.0, 20.0, 25.0}) {
        EXPECT_EQ(codePS(p, sc), 22) << p;
        EXPECT_EQ(codePS(p, below(sc)), 23) << p;
    }
    // Above 16.5292 MPa the B23 entropy itself belongs to 2c.
    const double sB = S_PT(25, b23_T(25) - 273.15);
    EXPECT_EQ(codePS(25, sB), 23);
    EXPECT_EQ(codePS(25, below(sB)), 3);
}

// At exactly 16.5292 MPa the rules of the lower pressures decide; just above
// it a wet point or a liquid one warmer than 350 °C is region 3.
TEST(RegionPH, PressureOfB23At350_BelongsToLowerRules) {
    const double hw = HSW_P(16.5292);
    const double hs = HSP_P(16.5292);
    const double h350 = h_pt(16.5292, 350);
    ASSERT_LT(h350, hw);  // ts(16.5292) lies just above 350 °C
    EXPECT_EQ(codePH(16.5292, (h350 + hw) / 2), 1);
    EXPECT_EQ(codePH(16.5292, (hw + hs) / 2), -1);
    EXPECT_EQ(codePH(16.52921, (h350 + hw) / 2), 3);
    EXPECT_EQ(codePH(16.52921, (hw + hs) / 2), 3);
}

TEST(RegionPS, PressureOfB23At350_BelongsToLowerRules) {
    const double sw = SSW_P(16.5292);
    const double ss = SSP_P(16.5292);
    const double s350 = S_PT(16.5292, 350);
    ASSERT_LT(s350, sw);
    EXPECT_EQ(codePS(16.5292, (s350 + sw) / 2), 1);
    EXPECT_EQ(codePS(16.5292, (sw + ss) / 2), -1);
    EXPECT_EQ(codePS(16.5292, ss + 0.01), 23);
    EXPECT_EQ(codePS(16.52921, (s350 + sw) / 2), 3);
    EXPECT_EQ(codePS(16.52921, (sw + ss) / 2), 3);
}

// Where the B2bc line is met within rounding, neither 2b (h > h2bc(p)) nor
// 2c (p2bc(h) < p) holds: such a point is refused as out of range rather
// than left with whatever code the caller held.
TEST(RegionPH, PointThatNoRuleMatches_IsRefusedAsOutOfRange) {
    int found = 0;
    for (double h = 2790.0; h < 2950.0 && found < 3; h += 0.37) {
        const double p = b2bc_p(h);
        if (!(b2bc_h(p) >= h)) continue;  // here the rules would still decide
        ++found;
        RegionCode code = 99;
        std::string title = "caller's";
        EXPECT_EQ(messageOf([&] { REGION_PH(p, h, code, title); }), PH_RANGE) << "(" << p << ", " << h << ")";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(title, OUT_OF_RANGE_TITLE);
        EXPECT_EQ(messageOf([&] { T_PH(p, h); }), PH_RANGE);
    }
    EXPECT_GT(found, 0) << "no point on B2bc that the rules miss";
}

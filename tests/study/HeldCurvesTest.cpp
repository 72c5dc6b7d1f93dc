// Held curves: what a held run keeps, the limit of eight, one argument for
// all, and the legend naming each by how it differs from the first.
#include "study/HeldCurves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using study::Field;
using study::HeldCurve;
using study::HeldCurves;

// Stands for the list of fields the scheme uses. T0 is in it on purpose although the test puts To
// on the axis, and KPDoiN is left out although the request gives it a value, so both reasons for
// dropping a field are met.
const std::vector<Field> kRankineFields{Field::P0, Field::T0, Field::Pk, Field::KPDoiW};

// Builds a curve without running a study. The two points are fillers, since holding and legends
// are checked here through the scheme, argument, inputs and switches; a test that needs other
// switches sets them on the returned curve.
HeldCurve curve(int scheme, int argument, std::vector<study::HeldInput> inputs = {}) {
    HeldCurve c;
    c.scheme = scheme;
    c.argument = argument;
    c.inputs = std::move(inputs);
    c.points = {{1, 0.3}, {2, 0.31}};
    return c;
}

// Fills a request and a result by hand, so that each point and field which must be dropped has one
// known reason for it.
TEST(HeldCurves, CurveKeepsTheComputedEfficienciesAndTheUsedFieldsButTheAxis) {
    study::StudyRequest q;
    q.Scheme = 1;
    q.Argument = 2;  // To on the axis
    q.Nvar = 4;
    q.P0 = 6;
    q.T0 = 450;
    q.Pk = 0.01;
    q.KPDoiW = 0.85;
    q.KPDoiN = 0.8;  // not used by the scheme
    study::StudyResult r;
    // Fills one variant more than Nvar: X runs 410, 420, 430, 440, 450, and the fifth must not
    // reach the curve.
    for (int v = 1; v <= 5; ++v) {
        r.X[v] = 400 + 10 * v;
        r.KPDt[v] = 0.3 + 0.01 * v;
    }
    // Emptying the optional leaves a gap inside the range, so variants 1, 2 and 4 remain and
    // points[2] is variant 4 at X = 440.
    r.KPDt[3].reset();  // not computed
    const HeldCurve c = study::heldCurve(q, r, kRankineFields);
    EXPECT_EQ(c.scheme, 1);
    EXPECT_EQ(c.argument, 2);
    ASSERT_EQ(c.points.size(), 3u);  // variant 5 is beyond Nvar, variant 3 was not computed
    EXPECT_EQ(c.points[0], (std::pair<double, double>{410, *r.KPDt[1]}));
    EXPECT_EQ(c.points[2], (std::pair<double, double>{440, *r.KPDt[4]}));
    std::vector<Field> fields;
    for (const study::HeldInput& in : c.inputs) fields.push_back(in.field);
    // The order is that of kRankineFields with T0 taken out, which is why inputs[1] below is Pk.
    EXPECT_EQ(fields, (std::vector<Field>{Field::P0, Field::Pk, Field::KPDoiW}));
    EXPECT_EQ(c.inputs[1].value, 0.01);
}

TEST(HeldCurves, AtMostEightAndAllOfOneArgument) {
    HeldCurves held;
    EXPECT_FALSE(held.argument());
    EXPECT_FALSE(held.removedBy(3));
    // The window has To chosen, the run was of Po: refused.
    EXPECT_EQ(held.hold(curve(1, 1), 2), HeldCurves::Hold::OtherArgument);
    // Schemes 1 to 8 with one argument. All eight fit, so the curve refused just before has taken
    // no place.
    for (int k = 0; k < HeldCurves::kMaxCurves; ++k)
        EXPECT_EQ(held.hold(curve(1 + k % 9, 2), 2), HeldCurves::Hold::Held) << k;
    // The argument agrees with the held ones, so the limit alone can be the reason for refusal.
    EXPECT_EQ(held.hold(curve(9, 2), 2), HeldCurves::Hold::Full);
    EXPECT_EQ(held.curves().size(), 8u);
    EXPECT_EQ(held.argument(), 2);
    // Choosing the held curves' own argument keeps them; choosing another, here 4, would remove
    // them.
    EXPECT_FALSE(held.removedBy(2));
    EXPECT_TRUE(held.removedBy(4));

    // Clearing must also forget the argument 2, or the curve of argument 4 would be refused.
    held.clear();
    EXPECT_EQ(held.hold(curve(4, 4), 4), HeldCurves::Hold::Held);
    // A run of another argument than the held curves', though the window
    // has chosen it meanwhile: refused until the held ones go.
    EXPECT_EQ(held.hold(curve(1, 1), 1), HeldCurves::Hold::OtherArgument);
    EXPECT_EQ(held.curves().size(), 1u);
}

TEST(HeldCurves, LegendNamesTheSchemeAndUpToTwoDifferencesFromTheFirst) {
    // The inputs of the first curve in every case; a legend names the fields whose values depart
    // from these.
    const std::vector<study::HeldInput> base{{Field::P0, 6}, {Field::T0, 450}, {Field::Pk, 0.01}};
    struct Case {
        const char* what;
        HeldCurve c;
        std::string legend;
    };
    std::vector<Case> cases;
    cases.push_back({"the same inputs", curve(4, 2, base), "Схема 4"});
    cases.push_back({"one field", curve(4, 2, {{Field::P0, 6}, {Field::T0, 500}, {Field::Pk, 0.01}}),
                     "Схема 4, To = 500 °C"});
    cases.push_back({"fields in the window's order, two at most",
                     curve(2, 2, {{Field::P0, 8.5}, {Field::T0, 450}, {Field::Pk, 0.005},
                                  {Field::KPDoiW, 0.8}}),
                     "Схема 2, Po = 8,5 МПа, Pк = 0,005 МПа"});
    cases.push_back({"a field the first did not use is told by the scheme",
                     curve(3, 2, {{Field::P0, 6}, {Field::T0, 450}, {Field::Pk, 0.01}, {Field::Tpp2, 500}}),
                     "Схема 3"});
    {
        // Differs in three ways: steam, wetness and Po = 7 instead of 6. The first two use up both
        // places, so Po is not named.
        HeldCurve c = curve(1, 2, {{Field::P0, 7}, {Field::T0, 450}, {Field::Pk, 0.01}});
        c.FreshSteam = 2.0;
        c.WetnessCoef = 0.0;
        cases.push_back({"fresh steam and the switches first", c,
                         "Схема 1, перегретый пар, без учета влажности"});
    }
    {
        // One switch leaves one place, which Po takes. dPspp and dTspp are missing from the first
        // curve's inputs and so are not named.
        HeldCurve c = curve(1, 2, {{Field::P0, 7}, {Field::T0, 450}, {Field::Pk, 0.01},
                                   {Field::dPspp, 6}, {Field::dTspp, 15}});
        c.PumpWork = 0.0;
        cases.push_back({"a switch, then a field", c, "Схема 1, без работы насосов, Po = 7 МПа"});
    }

    for (const Case& k : cases) {
        HeldCurves held;
        // A fresh holder for each case, with the reference curve held first because legends
        // compare against index 0.
        HeldCurve first = curve(1, 2, base);
        first.FreshSteam = 1.0;
        ASSERT_EQ(held.hold(first, 2), HeldCurves::Hold::Held);
        ASSERT_EQ(held.hold(k.c, 2), HeldCurves::Hold::Held);
        EXPECT_EQ(held.legend(0, ","), "Схема 1") << k.what;
        EXPECT_EQ(held.legend(1, ","), k.legend) << k.what;
    }

    HeldCurves held;
    held.hold(curve(1, 2, {{Field::Pk, 0.01}}), 2);
    held.hold(curve(1, 2, {{Field::Pk, 0.005}}), 2);
    EXPECT_EQ(held.legend(1, "."), "Схема 1, Pк = 0.005 МПа");
    // Two curves are held, so index 2 is the first one past the end.
    EXPECT_THROW(held.legend(2, ","), std::out_of_range);
}

}  // namespace

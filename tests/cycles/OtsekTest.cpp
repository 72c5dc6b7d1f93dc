// One turbine section: isentropic exit, and a real exit whose efficiency a
// wetness loss lowers where the expansion runs below the saturation line.
#include "CycleTesting.h"

namespace cycles_test {
namespace {

using mirtel::H_PS;
using mirtel::H_PX;
using mirtel::S_PH;
using mirtel::h_pt;
using tabl1::Expansion;
using tabl1::OTSEK;
using tabl1::PSP_S;

enum class Side { Superheated, Wet };

struct Section {
    const char* name;
    double P1, h1, KPDoi, P2;
    Side inlet, exit;  // of the isentropic expansion, by the steam tables
};

std::ostream& operator<<(std::ostream& os, const Section& c) { return os << c.name; }

Side sideOf(double p, double h) { return h > hg(p) ? Side::Superheated : Side::Wet; }

// The effective efficiency the section's case calls for, from the wetness
// seen along the expansion.
double expectedEfficiency(const Section& c, double k) {
    const double s1 = S_PH(c.P1, c.h1);
    const double h2s = H_PS(c.P2, s1);
    if (c.inlet == Side::Superheated && c.exit == Side::Superheated) return c.KPDoi;
    if (c.inlet == Side::Wet) {
        const double trial = c.h1 - c.KPDoi * (c.h1 - h2s);
        const double meanWetness = (moisture(c.P1, c.h1) + moisture(c.P2, trial)) / 2;
        return c.KPDoi * (1 - k * meanWetness);
    }
    // Crossing: only the part of the heat drop below the line loses.
    const double Ps = PSP_S(s1, [](auto&) {});
    const double wetShare = (hg(Ps) - h2s) / (c.h1 - h2s);
    return c.KPDoi - k * wetShare * moisture(c.P2, h2s) / 2;
}

const Section kSections[] = {
    {"superheated_throughout", 6, h_pt(6, 500), 0.85, 2, Side::Superheated, Side::Superheated},
    {"superheated_low_pressure", 0.5, h_pt(0.5, 300), 0.8, 0.1, Side::Superheated,
     Side::Superheated},
    {"wet_throughout", 2, H_PX(2, 0.95), 0.85, 0.01, Side::Wet, Side::Wet},
    {"wet_from_saturated_water_side", 1, H_PX(1, 0.6), 0.9, 0.05, Side::Wet, Side::Wet},
    {"crossing", 6, h_pt(6, 400), 0.85, 0.01, Side::Superheated, Side::Wet},
    {"crossing_near_exit", 1, h_pt(1, 250), 0.8, 0.2, Side::Superheated, Side::Wet},
};

class OtsekCase : public testing::TestWithParam<Section> {};

TEST_P(OtsekCase, IsentropicExitKeepsInletEntropy) {
    const Section& c = GetParam();
    const Expansion e = OTSEK(1.2, c.P1, c.h1, c.KPDoi, c.P2, [](auto&) {});
    EXPECT_EQ(e.h2s, H_PS(c.P2, S_PH(c.P1, c.h1)));
    ASSERT_EQ(sideOf(c.P1, c.h1), c.inlet) << "the table's inlet side is wrong";
    ASSERT_EQ(sideOf(c.P2, e.h2s), c.exit) << "the table's exit side is wrong";
}

TEST_P(OtsekCase, RealExitFollowsTheWetnessRule) {
    const Section& c = GetParam();
    for (double k : {1.2, 0.0, 2.5}) {
        Shown shown;
        const Expansion e = OTSEK(k, c.P1, c.h1, c.KPDoi, c.P2, shown.sink());
        const double eta = expectedEfficiency(c, k);
        EXPECT_NEAR(e.h2, c.h1 - eta * (c.h1 - e.h2s), 1e-9) << "WetnessCoef " << k;
        EXPECT_TRUE(shown.texts.empty());
    }
}

TEST_P(OtsekCase, WithoutWetnessLoss_PlainSectionEfficiency) {
    const Section& c = GetParam();
    const Expansion e = OTSEK(0, c.P1, c.h1, c.KPDoi, c.P2, [](auto&) {});
    EXPECT_EQ(e.h2, c.h1 - (c.h1 - e.h2s) * c.KPDoi);
}

INSTANTIATE_TEST_SUITE_P(Sections, OtsekCase, testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Otsek, WetnessLossOnlyBelowTheLine) {
    const Section& dry = kSections[0];
    const Expansion a = OTSEK(0, dry.P1, dry.h1, dry.KPDoi, dry.P2, [](auto&) {});
    const Expansion b = OTSEK(1.2, dry.P1, dry.h1, dry.KPDoi, dry.P2, [](auto&) {});
    EXPECT_EQ(a.h2, b.h2);
    for (const Section& c : {kSections[2], kSections[4]}) {
        const Expansion lossless = OTSEK(0, c.P1, c.h1, c.KPDoi, c.P2, [](auto&) {});
        const Expansion lossy = OTSEK(1.2, c.P1, c.h1, c.KPDoi, c.P2, [](auto&) {});
        EXPECT_GT(lossy.h2, lossless.h2) << c.name;  // less work
    }
}

TEST(Otsek, WetThroughout_IdealSectionStillLosesToWetness) {
    const Section& c = kSections[2];
    const Expansion e = OTSEK(1.2, c.P1, c.h1, 1.0, c.P2, [](auto&) {});
    const double meanWetness = (moisture(c.P1, c.h1) + moisture(c.P2, e.h2s)) / 2;
    EXPECT_GT(e.h2, e.h2s);
    EXPECT_NEAR(e.h2, c.h1 - (1 - 1.2 * meanWetness) * (c.h1 - e.h2s), 1e-9);
}

// A wet inlet whose exit lies above the crossing pressure (the exit pressure
// above the inlet one) takes the plain efficiency.
TEST(Otsek, WetInletExitAboveCrossing_PlainEfficiency) {
    const double P1 = 1, h1 = H_PX(1, 0.9), P2 = 5;
    const double Ps = PSP_S(S_PH(P1, h1), [](auto&) {});
    ASSERT_LT(P1, Ps);
    ASSERT_GE(P2, Ps);
    const Expansion e = OTSEK(1.2, P1, h1, 0.85, P2, [](auto&) {});
    EXPECT_EQ(e.h2, h1 - (h1 - e.h2s) * 0.85);
}

// Dry saturated inlet steam lies on the fitted line only approximately:
// the fit puts it on either side. It always takes the wet-throughout rule,
// with inlet wetness 0, whichever side the fit chose.
TEST(Otsek, DrySaturatedInlet_WetThroughoutOnEitherSideOfTheFit) {
    int fitSaysWet = 0, fitSaysSuperheated = 0;
    for (double P1 : {0.5, 1.0, 2.0, 4.0, 6.0, 6.86, 9.0, 12.0, 16.0, 20.0}) {
        const double h1 = hg(P1);
        const double P2 = P1 / 20;
        const double Ps = PSP_S(S_PH(P1, h1), [](auto&) {});
        ASSERT_LE(std::fabs(Ps - P1), 0.01 * P1) << "P1 = " << P1;
        (P1 < Ps ? fitSaysWet : fitSaysSuperheated)++;
        const Expansion e = OTSEK(1.2, P1, h1, 0.85, P2, [](auto&) {});
        const double drop = h1 - e.h2s;
        const double trial = h1 - 0.85 * drop;
        const double wetRule = h1 - 0.85 * (1 - 1.2 * (0 + moisture(P2, trial)) / 2) * drop;
        EXPECT_NEAR(e.h2, wetRule, 1e-9) << "P1 = " << P1;
    }
    EXPECT_GT(fitSaysWet, 0);
    EXPECT_GT(fitSaysSuperheated, 0);
}

// Close to the line the inlet's side comes from h″(P1), not from the fit;
// the fit's Ps still gives the wet share of a crossing expansion. Each case
// lies a little on the other side of the line than the fit puts it.
TEST(Otsek, InletNearTheLine_SideFromTheSaturationLine) {
    struct Case {
        double P1, dh;  // inlet h1 = h″(P1) + dh
        Side inlet;
    };
    const Case cases[] = {
        {0.5, -0.1, Side::Wet},         {6.0, -0.1, Side::Wet},
        {12.0, -0.1, Side::Wet},        {1.0, 0.04, Side::Superheated},
        {9.0, 0.1, Side::Superheated},  {20.0, 0.1, Side::Superheated},
    };
    for (const Case& c : cases) {
        const double h1 = hg(c.P1) + c.dh, P2 = 0.01;
        const double Ps = PSP_S(S_PH(c.P1, h1), [](auto&) {});
        ASSERT_LE(std::fabs(Ps - c.P1), 0.01 * c.P1) << c.P1 << " " << c.dh;
        ASSERT_NE(c.P1 > Ps ? Side::Superheated : Side::Wet, c.inlet) << c.P1 << " " << c.dh;
        const Section section{"near the line", c.P1, h1, 0.85, P2, c.inlet, Side::Wet};
        const Expansion e = OTSEK(1.2, c.P1, h1, 0.85, P2, [](auto&) {});
        const double eta = expectedEfficiency(section, 1.2);
        EXPECT_NEAR(e.h2, h1 - eta * (h1 - e.h2s), 1e-9) << c.P1 << " " << c.dh;
    }
}

// Inlet entropy beyond the fit: the range message, then the expansion goes
// on against the fit's end, here as a superheated section.
TEST(Otsek, InletEntropyOutOfRange_ShowsMessageAndGoesOn) {
    const double P1 = 0.002, h1 = h_pt(0.002, 400), P2 = 0.001;
    ASSERT_GT(S_PH(P1, h1), 9.1558);
    Shown shown;
    const Expansion e = OTSEK(1.2, P1, h1, 0.85, P2, shown.sink());
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], " Энтропия вне диапазона допустимых значений(9.1558-4.412)");
    EXPECT_EQ(e.h2s, H_PS(P2, S_PH(P1, h1)));
    EXPECT_EQ(e.h2, h1 - (h1 - e.h2s) * 0.85);
}

}  // namespace
}  // namespace cycles_test

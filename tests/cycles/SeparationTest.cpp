// Schemes 4 and 5 against the first law. The separators are ideal (water
// out at h′, steam on at h″); the steam then enters the next cylinder dry
// saturated at that cylinder's own inlet pressure, which with a path loss
// changes its enthalpy by h″(inlet) − h″(separator): the balance counts that
// gain beside the boiler heat.
#include "CycleTesting.h"

namespace cycles_test {
namespace {

// Counts flows per kg of fresh steam and runs the same balance for the ideal and the real cycle.
// The wetness entries come from the real pass; the IP entry stays empty, as scheme 4 has no IP
// cylinder.
Expected oneSeparatorByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    struct Pass { double eta, hHP, hLP; };
    auto pass = [&](Cycle c) {
        const double hHP = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Prasd);
        // dPspp is the loss of the whole path in percent, and the separator sits halfway. With
        // dPspp = 10 the real cycle has it at 0.95 Prasd and the LP inlet at 0.90 Prasd.
        const double pSep = behind(c, in.Prasd, in.dPspp / 200);
        const double pLP = behind(c, in.Prasd, in.dPspp / 100);
        const double water = moisture(pSep, hHP);
        const double steam = 1 - water;
        const double hLP = dropTo(c, in, pLP, hg(pLP), in.KPDoiN, in.Pk);
        // Separated water and condensate return to the boiler as two streams, each from its own
        // saturated-water enthalpy plus its own pump work, so each is weighted by its flow.
        const double boiler = water * (h0 - hf(pSep) - pumpWork(c, in, pSep)) +
                              steam * (h0 - hf(in.Pk) - pumpWork(c, in, in.Pk));
        const double pathGain = steam * (hg(pLP) - hg(pSep));
        const double condenser = steam * (hLP - hf(in.Pk));
        // The path gain adds to the work but not to the denominator, because it is not heat from
        // the boiler.
        return Pass{(boiler + pathGain - condenser) / boiler, hHP, hLP};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hHP), {}, moisture(in.Pk, real.hLP)};
}

Expected twoSeparatorsByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    struct Pass { double eta, hHP, hIP, hLP; };
    auto pass = [&](Cycle c) {
        const double hHP = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Prasd);
        const double p1 = behind(c, in.Prasd, in.dPspp / 200);
        const double pIP = behind(c, in.Prasd, in.dPspp / 100);
        // Flows stay per kg of fresh steam, so the second separator's moisture applies to the 1 −
        // y1 that reaches it. If both moistures were 0.1, y1 would be 0.1, y2 0.09 and the steam
        // to the LP cylinder 0.81.
        const double y1 = moisture(p1, hHP);
        const double hIP = dropTo(c, in, pIP, hg(pIP), in.KPDoiS, in.Prasd2);
        const double p2 = behind(c, in.Prasd2, in.dPspp2 / 200);
        const double pLP = behind(c, in.Prasd2, in.dPspp2 / 100);
        const double y2 = (1 - y1) * moisture(p2, hIP);
        const double steam = 1 - y1 - y2;
        const double hLP = dropTo(c, in, pLP, hg(pLP), in.KPDoiN, in.Pk);
        const double boiler = y1 * (h0 - hf(p1) - pumpWork(c, in, p1)) +
                              y2 * (h0 - hf(p2) - pumpWork(c, in, p2)) +
                              steam * (h0 - hf(in.Pk) - pumpWork(c, in, in.Pk));
        // Each gain counts the steam that actually passes there: 1 − y1 behind the first
        // separator, and what is left after both behind the second.
        const double pathGain = (1 - y1) * (hg(pIP) - hg(p1)) + steam * (hg(pLP) - hg(p2));
        const double condenser = steam * (hLP - hf(in.Pk));
        return Pass{(boiler + pathGain - condenser) / boiler, hHP, hIP, hLP};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hHP), moisture(in.Prasd2, real.hIP),
            moisture(in.Pk, real.hLP)};
}

// Both schemes run on these cases, and both tests demand that nothing is shown. A new case must
// therefore keep the steam wet at each separator, in the ideal cycle as well as the real one.
const Case kCases[] = {
    {"defaults", defaults()},
    {"pressure_losses", with({{&CycleInputs::dPspp, 6}, {&CycleInputs::dPspp2, 9}})},
    {"no_pump_work", with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::dPspp, 4}})},
    {"no_wetness_loss", with({{&CycleInputs::WetnessCoef, 0}})},
    {"slightly_superheated", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}})},
    {"high_pressures", with({{&CycleInputs::P0, 12}, {&CycleInputs::Prasd, 3},
                             {&CycleInputs::Prasd2, 0.5}, {&CycleInputs::KPDoiS, 0.8},
                             {&CycleInputs::KPDnas, 0.8}, {&CycleInputs::dPspp, 3}})},
};

class SeparationBalance : public testing::TestWithParam<Case> {};

TEST_P(SeparationBalance, OneSeparator_MatchesFirstLaw) {
    Shown shown;
    const CycleResult r = run(4, GetParam().in, shown);
    expectMatches(r, oneSeparatorByHand(GetParam().in));
    EXPECT_EQ(*r.YkSD, kHandedIn);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_P(SeparationBalance, TwoSeparators_MatchesFirstLaw) {
    Shown shown;
    const CycleResult r = run(5, GetParam().in, shown);
    expectMatches(r, twoSeparatorsByHand(GetParam().in));
    EXPECT_TRUE(shown.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SeparationBalance, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The HP wetness is that of the exhaust at its nominal pressure, not at the
// separator behind part of the loss.
TEST(Separation, HpWetnessAtNominalPressure) {
    const CycleInputs in = with({{&CycleInputs::dPspp, 10}});
    const CycleResult r = run(4, in);
    const double hHP = dropTo(Cycle::Real, in, in.P0, freshSteam(in), in.KPDoiW, in.Prasd);
    EXPECT_NEAR(*r.YkVD, moisture(in.Prasd, hHP), 1e-12);
    // Guards the check above: the two pressures must give clearly different wetness, or a
    // calculator using the separator pressure would pass too. That is why the case needs a loss.
    EXPECT_GT(std::abs(*r.YkVD - moisture(0.95 * in.Prasd, hHP)), 1e-4);
}

// Superheated steam reaching a separator: its message, once, and nothing
// written after it; a stop in the real cycle keeps KPDt.
struct SeparatorStop {
    const char* name;
    int scheme;
    CycleInputs in;
    const char* message;
    bool idealWet;  // the isentropic cycle got past this separator
};

// gtest prints a failing parameter through this operator; without it the output would be a dump of
// the object's bytes.
std::ostream& operator<<(std::ostream& os, const SeparatorStop& c) { return os << c.name; }

// The trailing spaces are part of the messages, which are compared whole.
const char* const kSep = "Ошибка в задании Pразд. Перед сепаратором перегретый пар ";
const char* const kSep1 = "Ошибка в задании Pразд1. Перед сепаратором 1 перегретый пар ";
const char* const kSep2 = "Ошибка в задании Pразд2. Перед сепаратором 2 перегретый пар ";

const CycleInputs kHotHp = with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 400}});
// Between the two outcomes: the isentrope to 4.5 MPa ends wet, while the smaller real drop leaves
// the steam superheated, so the stop comes in the second pass.
const CycleInputs kHotRealHp =
    with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}, {&CycleInputs::Prasd, 4.5}});
// The IP exhaust pressure lies above its inlet pressure, so the isentrope runs uphill from dry
// saturated steam and ends superheated already in the ideal cycle.
const CycleInputs kIpUpwards = with({{&CycleInputs::Prasd, 1}, {&CycleInputs::Prasd2, 1.5}});
// With an IP efficiency of zero the real steam keeps its inlet enthalpy and stays superheated at
// 1.9 MPa, while the isentrope to the same pressure ends wet.
const CycleInputs kIdleIp = with({{&CycleInputs::KPDoiS, 0}, {&CycleInputs::Prasd2, 1.9}});

class SeparatorSuperheated : public testing::TestWithParam<SeparatorStop> {};

TEST_P(SeparatorSuperheated, ShowsMessageAndStops) {
    const SeparatorStop& c = GetParam();
    Shown shown;
    const CycleResult r = run(c.scheme, c.in, shown);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], c.message);
    // The ideal cycle is finished and KPDt written before the real one starts. A changed KPDt
    // therefore shows that the stop came in the real cycle.
    if (c.idealWet) {
        EXPECT_NE(*r.KPDt, kHandedIn);
    } else {
        EXPECT_EQ(*r.KPDt, kHandedIn);
    }
    // Holds for a stop at separator 2 as well: the HP wetness is not written although the steam
    // has already left that cylinder.
    for (const auto& field : {r.KPDi, r.YkVD, r.YkSD, r.YkND}) EXPECT_EQ(*field, kHandedIn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorSuperheated,
    testing::Values(SeparatorStop{"one_ideal", 4, kHotHp, kSep, false},
                    SeparatorStop{"one_real", 4, kHotRealHp, kSep, true},
                    SeparatorStop{"first_ideal", 5, kHotHp, kSep1, false},
                    SeparatorStop{"first_real", 5, kHotRealHp, kSep1, true},
                    SeparatorStop{"second_ideal", 5, kIpUpwards, kSep2, false},
                    SeparatorStop{"second_real", 5, kIdleIp, kSep2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above stop for the reason they are named after.
TEST(Separation, StopCasesAreWhatTheyClaim) {
    // Both lambdas work at the nominal pressures without a path loss, so a stop case with dPspp or
    // dPspp2 set would need behind() here.
    auto hp = [](const CycleInputs& in, Cycle c) {
        return dropTo(c, in, in.P0, freshSteam(in), in.KPDoiW, in.Prasd);
    };
    EXPECT_GT(hp(kHotHp, Cycle::Ideal), hg(kHotHp.Prasd));
    EXPECT_LT(hp(kHotRealHp, Cycle::Ideal), hg(kHotRealHp.Prasd));
    EXPECT_GT(hp(kHotRealHp, Cycle::Real), hg(kHotRealHp.Prasd));
    auto ip = [](const CycleInputs& in, Cycle c) {
        return dropTo(c, in, in.Prasd, hg(in.Prasd), in.KPDoiS, in.Prasd2);
    };
    EXPECT_GT(ip(kIpUpwards, Cycle::Ideal), hg(kIpUpwards.Prasd2));
    EXPECT_LT(ip(kIdleIp, Cycle::Ideal), hg(kIdleIp.Prasd2));
    EXPECT_GT(ip(kIdleIp, Cycle::Real), hg(kIdleIp.Prasd2));
}

}  // namespace
}  // namespace cycles_test

// Scheme 1 against the first law: boiler heat in, condenser heat out.
#include "CycleTesting.h"


namespace cycles_test {
namespace {

using mirtel::PropertyError;

// Balances the cycle from outside, boiler heat against condenser heat, so the turbine work is not
// summed. The last two entries stay empty because scheme 1 has a single turbine and leaves YkSD
// and YkND alone.
Expected rankineByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    // In either cycle the condensate leaves at hf(Pk) and gains that same cycle's pump work before
    // the boiler. Heat in less heat out is then h0 − hExit less the pump work, which is the net
    // work.
    auto efficiency = [&](Cycle c) {
        const double hExit = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Pk);
        const double feed = hf(in.Pk) + pumpWork(c, in, in.Pk);
        return firstLaw(h0 - feed, hExit - hf(in.Pk));
    };
    // The wetness belongs to the real exhaust, so that expansion is repeated here; the lambda
    // hands back just an efficiency.
    const double hExit = dropTo(Cycle::Real, in, in.P0, h0, in.KPDoiW, in.Pk);
    return {efficiency(Cycle::Ideal), efficiency(Cycle::Real), moisture(in.Pk, hExit), {}, {}};
}

class RankineBalance : public testing::TestWithParam<Case> {};

TEST_P(RankineBalance, MatchesFirstLaw) {
    const CycleInputs& in = GetParam().in;
    Shown shown;
    const CycleResult r = run(1, in, shown);
    expectMatches(r, rankineByHand(in));
    EXPECT_TRUE(shown.texts.empty());
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankineBalance,
    testing::Values(
        Case{"defaults", defaults()},
        Case{"superheated_500", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 500}})},
        Case{"no_pump_work", with({{&CycleInputs::PumpWork, 0}})},
        Case{"no_wetness_loss", with({{&CycleInputs::WetnessCoef, 0}})},
        Case{"high_pressure", with({{&CycleInputs::P0, 16}, {&CycleInputs::KPDoiW, 0.78}})},
        Case{"supercritical_uses_T0",
             with({{&CycleInputs::P0, 22.09}, {&CycleInputs::T0, 560}})},
        Case{"warm_condenser", with({{&CycleInputs::Pk, 0.09}, {&CycleInputs::KPDnas, 0.8}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rankine, WithoutPumpWork_EfficienciesAreHeatDropsOverBoilerHeat) {
    CycleInputs in = defaults();
    in.PumpWork = 0;
    const double h0 = mirtel::HSP_P(in.P0);
    // One expansion yields both ends, h2s for the isentropic exit and h2 for the real one. Without
    // pump work the feed enters the boiler at hf(Pk), so both efficiencies share one denominator.
    const tabl1::Expansion e = tabl1::OTSEK(in.WetnessCoef, in.P0, h0, in.KPDoiW, in.Pk,
                                            [](auto&) {});
    const CycleResult r = run(1, in);
    EXPECT_NEAR(*r.KPDt, (h0 - e.h2s) / (h0 - hf(in.Pk)), 1e-14);
    EXPECT_NEAR(*r.KPDi, (h0 - e.h2) / (h0 - hf(in.Pk)), 1e-14);
}

TEST(Rankine, DrySaturatedFreshSteam_IgnoresT0) {
    CycleInputs in = defaults();
    const CycleResult a = run(1, in);
    in.T0 = 150;  // below saturation: would be water if it were used
    const CycleResult b = run(1, in);
    // Compared exactly: T0 must not enter the calculation at all, so not even the last bit may
    // move.
    EXPECT_EQ(*a.KPDt, *b.KPDt);
    EXPECT_EQ(*a.KPDi, *b.KPDi);
    EXPECT_EQ(*a.YkVD, *b.YkVD);
}

TEST(Rankine, FreshSteamBetweenCriticalAndThreshold_DrySaturatedFails) {
    CycleInputs in = defaults();
    in.P0 = 22.07;
    // 22.07 MPa is above the critical 22.064, where no saturation state exists, yet dry saturated
    // steam is still looked up here. At 22.09 the same setting goes by T0, as in the supercritical
    // case above.
    EXPECT_THROW(run(1, in), PropertyError);
    in.FreshSteam = 2;
    in.T0 = 560;
    const CycleResult r = run(1, in);
    EXPECT_NEAR(*r.KPDt, rankineByHand(in).KPDt, 1e-12);
}

TEST(Rankine, IdealTurbineAndPump_RealEqualsThermal) {
    CycleInputs in = defaults();
    in.KPDoiW = 1;
    in.KPDnas = 1;
    in.WetnessCoef = 0;
    const CycleResult r = run(1, in);
    EXPECT_NEAR(*r.KPDi, *r.KPDt, 1e-14);
}

TEST(Rankine, IdealTurbine_RealFallsShortOnlyByThePump) {
    CycleInputs in = defaults();
    in.KPDoiW = 1;
    in.WetnessCoef = 0;
    in.P0 = 16;  // a larger pump share
    const CycleResult r = run(1, in);
    const double h0 = mirtel::HSP_P(in.P0);
    const double h2s = dropTo(Cycle::Ideal, in, in.P0, h0, 1, in.Pk);
    const double Wa = pumpWork(Cycle::Real, in, in.Pk);
    EXPECT_LT(*r.KPDi, *r.KPDt);
    // The real pump work Wa comes off both the heat drop and the boiler heat. As the drop is the
    // smaller of the two, more pump work lowers the ratio: (10 − 1)/(30 − 1) = 0.310, but (10 −
    // 2)/(30 − 2) = 0.286.
    EXPECT_NEAR(*r.KPDi, (h0 - h2s - Wa) / (h0 - hf(in.Pk) - Wa), 1e-13);
}

TEST(Rankine, SuperheatedExhaust_GivesNegativeWetness) {
    CycleInputs in = defaults();
    in.FreshSteam = 2;
    in.T0 = 600;
    in.Pk = 0.5;
    const CycleResult r = run(1, in);
    ASSERT_TRUE(r.YkVD);
    // Wetness is not clamped at zero; a negative value tells that the exhaust is superheated.
    EXPECT_LT(*r.YkVD, 0);
    EXPECT_NEAR(*r.YkVD, rankineByHand(in).YkVD, 1e-12);
}

// The one turbine is expanded once per call, its h2s serving the thermal and
// its h2 the internal pass, so what the expansion shows comes up once.
TEST(Rankine, ExpandsItsTurbineOncePerCall) {
    const CycleInputs in = with({{&CycleInputs::P0, 21.5}, {&CycleInputs::T0, 300},
                                 {&CycleInputs::FreshSteam, 2}});  // water: s below the fit
    // Gathers the property unit's warnings and the texts shown through the sink in one list, in
    // order of arrival, so two calls can be compared as a whole.
    auto shownBy = [](auto&& call) {
        std::vector<std::string> texts;
        const mirtel::ScopedWarningSink warnings([&](const std::string& t) { texts.push_back(t); });
        call([&](const std::string& t) { texts.push_back(t); });
        return texts;
    };
    const auto once = shownBy([&](const MessageSink& show) {
        tabl1::OTSEK(in.WetnessCoef, in.P0, mirtel::h_pt(in.P0, in.T0), in.KPDoiW, in.Pk, show);
    });
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(once[0], " Энтропия вне диапазона допустимых значений(9.1558-4.412)");
    CycleResult r = handedIn();
    const auto byCalculator = shownBy([&](const MessageSink& show) { tabl1::calculatorFor(1)(in, r, show); });
    // Equal lists mean equal number and order of texts; a second expansion in the calculator would
    // show the same texts twice.
    EXPECT_EQ(byCalculator, once);
    expectMatches(r, rankineByHand(in));
}

TEST(Rankine, WritesOnlyItsOwnFields) {
    const CycleResult r = run(1, defaults());
    EXPECT_NE(*r.KPDt, kHandedIn);
    EXPECT_NE(*r.KPDi, kHandedIn);
    EXPECT_NE(*r.YkVD, kHandedIn);
    EXPECT_EQ(*r.YkSD, kHandedIn);
    EXPECT_EQ(*r.YkND, kHandedIn);
}

}  // namespace
}  // namespace cycles_test

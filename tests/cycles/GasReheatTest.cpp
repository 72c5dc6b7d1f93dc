// Schemes 2 and 3 against the first law: boiler and gas reheaters put heat
// in, the condenser takes it out; throttling behind a reheater keeps the
// enthalpy.
#include "CycleTesting.h"

namespace cycles_test {
namespace {

using mirtel::TS_P;
using mirtel::h_pt;

// Expected values for scheme 2, per kg of steam. YkSD stays empty, so expectMatches skips it and
// the test checks that field itself.
Expected onceReheatedByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    const double hrh = h_pt(in.Prasd, in.Tpp);  // at the nominal pressure in both cycles
    struct Pass { double eta, hHP, hLP; };
    // Runs the same balance for both cycles. The Cycle argument alone decides whether dropTo gives
    // the isentropic or the real exit, and whether path losses and pump efficiency count.
    auto pass = [&](Cycle c) {
        const double hHP = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Prasd);
        // dPspp is in percent: with dPspp 6 and Prasd 2 the real LP inlet is at 2 * (1 - 0.06) =
        // 1.88 MPa, the ideal one at 2. The enthalpy hrh is the same for both, as throttling keeps
        // it.
        const double hLP = dropTo(c, in, behind(c, in.Prasd, in.dPspp / 100), hrh, in.KPDoiN, in.Pk);
        // Pump work raises the feed enthalpy and so lowers the boiler heat. Added minus rejected
        // heat is then turbine work less pump work, which makes the result a net efficiency.
        const double feed = hf(in.Pk) + pumpWork(c, in, in.Pk);
        return Pass{firstLaw((h0 - feed) + (hrh - hHP), hLP - hf(in.Pk)), hHP, hLP};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    // Moistures come from the real pass only, and the HP exhaust is judged at the nominal Prasd,
    // ahead of any loss.
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hHP), {}, moisture(in.Pk, real.hLP)};
}

Expected twiceReheatedByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    const double hrh2 = h_pt(in.Prasd2, in.Tpp2);  // reheater 2 loses pressure afterwards
    struct Pass { double eta, hHP, hIP, hLP; };
    auto pass = [&](Cycle c) {
        const double hHP = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Prasd);
        const double pIP = behind(c, in.Prasd, in.dPspp / 100);
        // Depends on the pass, unlike hrh2: with a loss, the same Tpp at a lower pressure gives
        // another enthalpy, so it cannot move out of the lambda.
        const double hrh1 = h_pt(pIP, in.Tpp);  // reheater 1 reaches Tpp behind its loss
        const double hIP = dropTo(c, in, pIP, hrh1, in.KPDoiS, in.Prasd2);
        const double hLP =
            dropTo(c, in, behind(c, in.Prasd2, in.dPspp2 / 100), hrh2, in.KPDoiN, in.Pk);
        const double feed = hf(in.Pk) + pumpWork(c, in, in.Pk);
        const double added = (h0 - feed) + (hrh1 - hHP) + (hrh2 - hIP);
        return Pass{firstLaw(added, hLP - hf(in.Pk)), hHP, hIP, hLP};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hHP), moisture(in.Prasd2, real.hIP),
            moisture(in.Pk, real.hLP)};
}

// Both schemes run every case, so reheat temperatures must stay above saturation at Prasd and
// Prasd2, or a message replaces the result. Names become test names: keep them unique, with
// letters, digits and underscores only.
const Case kCases[] = {
    {"defaults", defaults()},
    {"superheated", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 540}})},
    {"pressure_losses", with({{&CycleInputs::dPspp, 6}, {&CycleInputs::dPspp2, 9}})},
    {"no_pump_work", with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::dPspp, 4}})},
    {"no_wetness_loss", with({{&CycleInputs::WetnessCoef, 0}})},
    {"low_reheat", with({{&CycleInputs::Tpp, 300}, {&CycleInputs::Tpp2, 200},
                         {&CycleInputs::KPDoiS, 0.8}, {&CycleInputs::KPDoiN, 0.75}})},
    {"high_pressures", with({{&CycleInputs::P0, 14}, {&CycleInputs::Prasd, 4},
                             {&CycleInputs::Prasd2, 0.6}, {&CycleInputs::KPDnas, 0.8}})},
};

class GasReheatBalance : public testing::TestWithParam<Case> {};

TEST_P(GasReheatBalance, OneReheater_MatchesFirstLaw) {
    Shown shown;
    const CycleResult r = run(2, GetParam().in, shown);
    expectMatches(r, onceReheatedByHand(GetParam().in));
    // Scheme 2 has no section between two reheaters, so it must leave this field as handed in.
    EXPECT_EQ(*r.YkSD, kHandedIn);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_P(GasReheatBalance, TwoReheaters_MatchesFirstLaw) {
    Shown shown;
    const CycleResult r = run(3, GetParam().in, shown);
    expectMatches(r, twiceReheatedByHand(GetParam().in));
    EXPECT_TRUE(shown.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GasReheatBalance, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moisture is (h″ - h) / (h″ - h′), so exhaust steam above the saturation line gives a value below
// zero, which the calculators report unclamped.
TEST(GasReheat, SuperheatedHpExhaust_NegativeWetness) {
    const CycleInputs in = with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 540}});
    for (int scheme : {2, 3}) {
        const CycleResult r = run(scheme, in);
        EXPECT_LT(*r.YkVD, 0) << "scheme " << scheme;
    }
}

// A reheater outlet that is not steam is refused before anything is written.
struct ReheaterCase {
    const char* name;
    int scheme;
    CycleInputs in;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const ReheaterCase& c) { return os << c.name; }

// Compared as whole strings, so the trailing space counts. The three texts differ in which
// reheater they name.
const char* const kTpp = "Ошибка в задании Tпп. Температура после ПП не выше температуры насыщения ";
const char* const kTpp1 = "Ошибка в задании Tпп. Температура после ПП1 не выше температуры насыщения ";
const char* const kTpp2 = "Ошибка в задании Tпп2. Температура после ПП2 не выше температуры насыщения ";

class ReheaterBelowSaturation : public testing::TestWithParam<ReheaterCase> {};

TEST_P(ReheaterBelowSaturation, ShowsMessageAndWritesNothing) {
    const ReheaterCase& c = GetParam();
    Shown shown;
    const CycleResult r = run(c.scheme, c.in, shown);
    // Must stop the test here on failure, since the next line indexes the first message.
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], c.message);
    for (const auto& field : {r.KPDt, r.KPDi, r.YkVD, r.YkSD, r.YkND}) EXPECT_EQ(*field, kHandedIn);
}

// The at_saturation cases take the limit from TS_P itself, so equality is exact and must be
// refused. In scheme3_first_water both outlets are too cold, yet only the message for reheater 1
// may appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReheaterBelowSaturation,
    testing::Values(
        ReheaterCase{"scheme2_water", 2, with({{&CycleInputs::Tpp, 150}}), kTpp},
        ReheaterCase{"scheme2_at_saturation", 2, with({{&CycleInputs::Tpp, TS_P(2)}}), kTpp},
        ReheaterCase{"scheme3_first_at_saturation", 3, with({{&CycleInputs::Tpp, TS_P(2)}}), kTpp1},
        ReheaterCase{"scheme3_first_water", 3,
                     with({{&CycleInputs::Tpp, 100}, {&CycleInputs::Tpp2, 100}}), kTpp1},
        ReheaterCase{"scheme3_second_at_saturation", 3, with({{&CycleInputs::Tpp2, TS_P(0.2)}}),
                     kTpp2},
        ReheaterCase{"scheme3_second_water", 3, with({{&CycleInputs::Tpp2, 90}}), kTpp2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GasReheat, ReheatJustAboveSaturation_IsSteam) {
    // The next double above the saturation temperature: together with scheme2_at_saturation it
    // pins the limit to a strict comparison.
    const double Tpp = std::nextafter(TS_P(2), 1000.0);
    Shown shown;
    const CycleResult r = run(2, with({{&CycleInputs::Tpp, Tpp}}), shown);
    EXPECT_TRUE(shown.texts.empty());
    EXPECT_NE(*r.KPDt, kHandedIn);
    EXPECT_NE(*r.KPDi, kHandedIn);
}

// Above the critical pressure there is no saturation line to test against:
// the outlet passes (and the LP section then meets its own limits).
TEST(GasReheat, SupercriticalReheatPressure_NotChecked) {
    const CycleInputs in = with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::P0, 30},
                                 {&CycleInputs::T0, 600}, {&CycleInputs::Prasd, 23},
                                 {&CycleInputs::Tpp, 350}});
    Shown shown;
    // The property functions may throw on this state. Either ending is accepted, because only the
    // messages shown matter here.
    try {
        run(2, in, shown);
    } catch (const mirtel::PropertyError&) {
    }
    // Also keeps the loop below from passing on an empty list.
    ASSERT_FALSE(shown.texts.empty());  // the LP inlet entropy is out of the fit's range
    for (const std::string& text : shown.texts) EXPECT_NE(text, kTpp);
}

}  // namespace
}  // namespace cycles_test

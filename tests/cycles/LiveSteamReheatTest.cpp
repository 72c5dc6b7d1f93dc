// Schemes 8 and 6 against the first law. The live steam that heats the
// reheater condenses at P0 and returns to the boiler without a pump; its
// heat stays inside the plant, so the boiler heat covers 1 + α kg.
#include "CycleTesting.h"

namespace cycles_test {
namespace {

using mirtel::TS_P;
using mirtel::h_pt;

Expected reheatByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    const double Trh = TS_P(in.P0) - in.dTspp;
    struct Pass { double eta, hHP, hLP; };
    auto pass = [&](Cycle c) {
        const double hHP = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Prasd);
        const double hrh = h_pt(behind(c, in.Prasd, in.dPspp / 200), Trh);
        const double heatingSteamHeat = hrh - hHP;  // = α·(h0 − h′(P0))
        const double hLP = dropTo(c, in, behind(c, in.Prasd, in.dPspp / 100), hrh, in.KPDoiN, in.Pk);
        const double boiler = heatingSteamHeat + (h0 - hf(in.Pk) - pumpWork(c, in, in.Pk));
        return Pass{firstLaw(boiler, hLP - hf(in.Pk)), hHP, hLP};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hHP), {}, moisture(in.Pk, real.hLP)};
}

Expected separateReheatByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    const double Trh = TS_P(in.P0) - in.dTspp;
    struct Pass { double eta, hHP, hLP; };
    auto pass = [&](Cycle c) {
        const double hHP = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Prasd);
        const double pSep = behind(c, in.Prasd, in.dPspp / 300);
        const double y = moisture(pSep, hHP);
        const double hrh = h_pt(behind(c, in.Prasd, 2 * in.dPspp / 300), Trh);
        const double heatingSteamHeat = (hrh - hg(pSep)) * (1 - y);
        const double hLP = dropTo(c, in, behind(c, in.Prasd, in.dPspp / 100), hrh, in.KPDoiN, in.Pk);
        const double boiler = heatingSteamHeat + y * (h0 - hf(pSep) - pumpWork(c, in, pSep)) +
                              (1 - y) * (h0 - hf(in.Pk) - pumpWork(c, in, in.Pk));
        return Pass{firstLaw(boiler, (1 - y) * (hLP - hf(in.Pk))), hHP, hLP};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hHP), {}, moisture(in.Pk, real.hLP)};
}

const Case kCases[] = {
    {"defaults", defaults()},
    {"slightly_superheated", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}})},
    {"pressure_loss", with({{&CycleInputs::dPspp, 6}})},
    {"no_pump_work", with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::dPspp, 3}})},
    {"no_wetness_loss", with({{&CycleInputs::WetnessCoef, 0}})},
    {"cooler_reheat", with({{&CycleInputs::dTspp, 40}, {&CycleInputs::KPDoiN, 0.8}})},
    {"high_pressure", with({{&CycleInputs::P0, 10}, {&CycleInputs::Prasd, 1.5},
                            {&CycleInputs::KPDnas, 0.8}})},
};

class LiveSteamBalance : public testing::TestWithParam<Case> {};

TEST_P(LiveSteamBalance, Reheater_MatchesFirstLaw) {
    Shown shown;
    const CycleResult r = run(8, GetParam().in, shown);
    expectMatches(r, reheatByHand(GetParam().in));
    EXPECT_EQ(*r.YkSD, kHandedIn);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_P(LiveSteamBalance, SeparatorAndReheater_MatchesFirstLaw) {
    Shown shown;
    const CycleResult r = run(6, GetParam().in, shown);
    expectMatches(r, separateReheatByHand(GetParam().in));
    EXPECT_EQ(*r.YkSD, kHandedIn);
    EXPECT_TRUE(shown.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveSteamBalance, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reheat temperature comes from the saturation temperature at P0: neither
// Tпп nor, for dry saturated steam, T0 plays a part.
TEST(LiveSteamReheat, ReheatTemperatureFieldsUnused) {
    for (int scheme : {6, 8}) {
        const CycleResult a = run(scheme, defaults());
        const CycleResult b = run(scheme, with({{&CycleInputs::Tpp, 300}, {&CycleInputs::T0, 250},
                                                {&CycleInputs::Tpp2, 100}}));
        EXPECT_EQ(*a.KPDt, *b.KPDt) << scheme;
        EXPECT_EQ(*a.KPDi, *b.KPDi) << scheme;
        EXPECT_EQ(*a.YkND, *b.YkND) << scheme;
    }
}

struct Stop {
    const char* name;
    int scheme;
    CycleInputs in;
    const char* message;
    bool keepsKPDt;
};

std::ostream& operator<<(std::ostream& os, const Stop& c) { return os << c.name; }

const char* const kSep = "Ошибка в задании Pразд. Перед сепаратором перегретый пар ";
const char* const kRh = "Ошибка в задании Pразд. Температура после ПП не выше температуры насыщения ";
const char* const kHot = "Ошибка в задании To. Температура после ПП ниже температуры пара после ЦВД ";

class LiveSteamStop : public testing::TestWithParam<Stop> {};

TEST_P(LiveSteamStop, ShowsMessageAndStops) {
    const Stop& c = GetParam();
    Shown shown;
    const CycleResult r = run(c.scheme, c.in, shown);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], c.message);
    EXPECT_EQ(*r.KPDt != kHandedIn, c.keepsKPDt);
    for (const auto& field : {r.KPDi, r.YkVD, r.YkSD, r.YkND}) EXPECT_EQ(*field, kHandedIn);
}

// Pр close to P0: ts(P0) − dTспп is not above ts(Pр), so the heated steam
// would be water. With dTспп = ts(P0) − ts(Pр) the outlet sits exactly on
// the saturation line.
const double kOnTheLine = TS_P(6) - TS_P(2);

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveSteamStop,
    testing::Values(
        Stop{"separator_ideal", 6, with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 400}}),
             kSep, false},
        Stop{"separator_real", 6,
             with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}, {&CycleInputs::Prasd, 4.5}}),
             kSep, true},
        Stop{"reheater_near_P0_scheme8", 8, with({{&CycleInputs::Prasd, 5}}), kRh, false},
        Stop{"reheater_near_P0_scheme6", 6, with({{&CycleInputs::Prasd, 5}}), kRh, false},
        Stop{"reheater_on_the_line_scheme8", 8, with({{&CycleInputs::dTspp, kOnTheLine}}), kRh, false},
        Stop{"reheater_on_the_line_scheme6", 6, with({{&CycleInputs::dTspp, kOnTheLine}}), kRh, false},
        // Superheated fresh steam leaves the HP cylinder above ts(P0) − dTспп
        // (260.6 °C here): the heating-steam flow would be negative. At
        // 400 °C only the real expansion, which ends hotter, is affected.
        Stop{"hp_exhaust_hotter_ideal", 8, with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 450}}),
             kHot, false},
        Stop{"hp_exhaust_hotter_real", 8, with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 400}}),
             kHot, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In the default sweep of Pр from 2 to 4 MPa the reheater always delivers
// steam; close to P0 it no longer does, and no number comes out there.
TEST(LiveSteamReheat, SweepOfSeparationPressure_RefusesOnlyWaterOutlets) {
    for (int scheme : {6, 8}) {
        for (double Prasd = 2; Prasd <= 5.9; Prasd += 0.1) {
            Shown shown;
            const CycleResult r = run(scheme, with({{&CycleInputs::Prasd, Prasd}}), shown);
            const bool steam = TS_P(6) - 15 > TS_P(Prasd);
            EXPECT_EQ(shown.texts.empty(), steam) << scheme << " Pр " << Prasd;
            if (steam) {
                EXPECT_GT(*r.KPDi, 0.2);
                EXPECT_LT(*r.KPDt, 0.4);
            }
        }
    }
}

}  // namespace
}  // namespace cycles_test

// Schemes 7 and 9: HP bleed to reheater stage 1, live steam to stage 2. The
// calculators settle the bleed flow by iterating on the steam left below the
// bleed until it is 1 − β; the hand balance here solves that fixed point in
// closed form instead and then counts work and boiler heat stream by stream.
#include "CycleTesting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cycles_test {
namespace {

using mirtel::TS_P;
using mirtel::h_pt;

// Flows per kg of fresh steam and states up to the exit of stage 2.
struct Front {
    double hq, hx, pSep1, y1, beta, G, hrh2, alpha, pNext;
};

// The settled bleed: with the separator's moisture w and stage 1's heat per
// kg of bleed c = (hпп1 − h″(Pс)) / (hq − h′(Pq)), G = 1 − β, y1 = w·G and
// β = c·(G − y1) give G = 1 / (1 + c·(1 − w)).
Front frontByHand(Cycle c, const CycleInputs& in, double h0) {
    Front f{};
    f.hq = dropTo(c, in, in.P0, h0, in.KPDoiW, in.Pq);
    f.hx = dropTo(c, in, in.Pq, f.hq, in.KPDoiW, in.Prasd);
    f.pSep1 = behind(c, in.Prasd, in.dPspp / 400);
    const double pStage1 = behind(c, in.Prasd, 2 * in.dPspp / 400);
    const double pStage2 = behind(c, in.Prasd, 3 * in.dPspp / 400);
    f.pNext = behind(c, in.Prasd, in.dPspp / 100);
    const double wet = moisture(f.pSep1, f.hx);
    const double hrh1 = h_pt(pStage1, TS_P(in.Pq) - in.dTspp);
    const double perBleed = (hrh1 - hg(f.pSep1)) / (f.hq - hf(in.Pq));
    f.G = 1 / (1 + perBleed * (1 - wet));
    f.y1 = f.G * wet;
    f.beta = 1 - f.G;
    f.hrh2 = h_pt(pStage2, TS_P(in.P0) - in.dTspp2);
    f.alpha = (f.hrh2 - hrh1) * (f.G - f.y1) / (h0 - hf(in.P0));
    return f;
}

// Heat the boiler gives one stream of water pumped from p, per kg of fresh steam.
double boilerShare(Cycle c, const CycleInputs& in, double h0, double flow, double p) {
    return flow * (h0 - hf(p) - pumpWork(c, in, p));
}

Expected separatorReheatByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    struct Pass { double eta, hx, hl; };
    auto pass = [&](Cycle c) {
        const Front f = frontByHand(c, in, h0);
        const double hl = dropTo(c, in, f.pNext, f.hrh2, in.KPDoiN, in.Pk);
        const double condensate = 1 - f.y1 - f.beta;
        const double pumps = f.y1 * pumpWork(c, in, f.pSep1) + f.beta * pumpWork(c, in, in.Pq) +
                             condensate * pumpWork(c, in, in.Pk);
        const double work = (h0 - f.hq) + (1 - f.beta) * (f.hq - f.hx) +
                            condensate * (f.hrh2 - hl) - pumps;
        const double boiler = f.alpha * (h0 - hf(in.P0)) +
                              boilerShare(c, in, h0, f.y1, f.pSep1) +
                              boilerShare(c, in, h0, f.beta, in.Pq) +
                              boilerShare(c, in, h0, condensate, in.Pk);
        return Pass{work / boiler, f.hx, hl};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hx), {}, moisture(in.Pk, real.hl)};
}

Expected twoSeparatorsReheatByHand(const CycleInputs& in) {
    const double h0 = freshSteam(in);
    struct Pass { double eta, hx, hi, hl; };
    auto pass = [&](Cycle c) {
        const Front f = frontByHand(c, in, h0);
        const double hi = dropTo(c, in, f.pNext, f.hrh2, in.KPDoiS, in.Prasd2);
        const double pSep2 = behind(c, in.Prasd2, in.dPspp2 / 200);
        const double y2 = (f.G - f.y1) * moisture(pSep2, hi);
        // Dry saturated at separator 2, throttled to the LP inlet.
        const double hl = dropTo(c, in, behind(c, in.Prasd2, in.dPspp2 / 100), hg(pSep2),
                                 in.KPDoiN, in.Pk);
        const double ipSteam = 1 - f.y1 - f.beta;
        const double lpSteam = ipSteam - y2;
        const double pumps = f.y1 * pumpWork(c, in, f.pSep1) + y2 * pumpWork(c, in, pSep2) +
                             f.beta * pumpWork(c, in, in.Pq) + lpSteam * pumpWork(c, in, in.Pk);
        const double work = (h0 - f.hq) + (1 - f.beta) * (f.hq - f.hx) + ipSteam * (f.hrh2 - hi) +
                            lpSteam * (hg(pSep2) - hl) - pumps;
        const double boiler = f.alpha * (h0 - hf(in.P0)) +
                              boilerShare(c, in, h0, f.y1, f.pSep1) +
                              boilerShare(c, in, h0, y2, pSep2) +
                              boilerShare(c, in, h0, f.beta, in.Pq) +
                              boilerShare(c, in, h0, lpSteam, in.Pk);
        return Pass{work / boiler, f.hx, hi, hl};
    };
    const Pass ideal = pass(Cycle::Ideal), real = pass(Cycle::Real);
    return {ideal.eta, real.eta, moisture(in.Prasd, real.hx), moisture(in.Prasd2, real.hi),
            moisture(in.Pk, real.hl)};
}

const Case kCases[] = {
    {"defaults", defaults()},
    {"pressure_losses", with({{&CycleInputs::dPspp, 8}, {&CycleInputs::dPspp2, 6}})},
    {"no_pump_work", with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::dPspp, 4}})},
    {"no_wetness_loss", with({{&CycleInputs::WetnessCoef, 0}})},
    {"slightly_superheated", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}})},
    {"other_bleed", with({{&CycleInputs::Pq, 5.5}, {&CycleInputs::Prasd, 3},
                          {&CycleInputs::dTspp, 25}, {&CycleInputs::dTspp2, 5},
                          {&CycleInputs::Prasd2, 0.4}, {&CycleInputs::KPDoiS, 0.8}})},
    {"high_pressure", with({{&CycleInputs::P0, 12}, {&CycleInputs::Pq, 7},
                            {&CycleInputs::Prasd, 3}, {&CycleInputs::KPDnas, 0.8}})},
};

class TwoStageBalance : public testing::TestWithParam<Case> {};

TEST_P(TwoStageBalance, SeparatorAndTwoStages_MatchesBalance) {
    Shown shown;
    const CycleResult r = run(7, GetParam().in, shown);
    expectMatches(r, separatorReheatByHand(GetParam().in));
    EXPECT_EQ(*r.YkSD, kHandedIn);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_P(TwoStageBalance, TwoSeparatorsAndTwoStages_MatchesBalance) {
    Shown shown;
    const CycleResult r = run(9, GetParam().in, shown);
    expectMatches(r, twoSeparatorsReheatByHand(GetParam().in));
    EXPECT_TRUE(shown.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoStageBalance, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flows the calculators log satisfy the settled loop itself: the
// separator takes its moisture share of the 1 − β kg that leave the HP
// cylinder, and the bleed is what stage 1 needs for the rest, each computed
// here from the logged enthalpies alone.
TEST(TwoStageReheat, LoggedFlowsAreTheSettledBleedLoop) {
    struct Names {
        int scheme;
        const char *steam, *water;
    };
    for (const Names n : {Names{7, "После С", "Сепарат С"}, Names{9, "После С1", "Сепарат С1"}}) {
        for (const Case& c : kCases) {
            tabl1::StatePointLog log;
            Shown shown;
            CycleResult r = handedIn();
            tabl1::observedCalculatorFor(n.scheme)(c.in, r, shown.sink(), &log);
            ASSERT_TRUE(shown.texts.empty()) << c.name;
            for (const auto* pass : {&log.thermal, &log.internal}) {
                auto at = [&](const char* name) {
                    for (const auto& p : *pass)
                        if (p.name == name) return p;
                    ADD_FAILURE() << "no point " << name;
                    return tabl1::StatePoint{};
                };
                const auto hp = at("Выход ЦВД"), steam = at(n.steam), water = at(n.water);
                const auto bleed = at("Отбор на ПП1"), stage1 = at("После ПП1");
                const auto condensate = at("Конденсат ПП1");
                const double beta = bleed.flow, y1 = water.flow;
                const double wet = (steam.h - hp.h) / (steam.h - water.h);
                const double perBleed = (stage1.h - steam.h) / (bleed.h - condensate.h);
                const std::string where = std::to_string(n.scheme) + " " + c.name;
                EXPECT_EQ(hp.flow, 1 - beta) << where;
                EXPECT_NEAR(y1, (1 - beta) * wet, 1e-12 * y1) << where;
                EXPECT_NEAR(beta, perBleed * (1 - beta - y1), 1e-12 * beta) << where;
                EXPECT_GT(beta, 0.02) << where;
                EXPECT_LT(beta, 0.2) << where;
            }
        }
    }
}

// Sweeps of Pр and Pq whose efficiencies have at most one turn: a loop
// that stops short of settling makes them step wherever its number of
// repetitions changes between neighbouring variants.
TEST(TwoStageReheat, EfficiencySweepsTurnAtMostOnce) {
    struct Sweep {
        const char* name;
        int scheme;
        CycleInputs in;
        double CycleInputs::*field;
        double from, to;
        bool internalToo;  // else the real IP exhaust is superheated throughout
    };
    const Sweep sweeps[] = {
        {"scheme7_Prasd", 7, defaults(), &CycleInputs::Prasd, 0.3, 1.0, true},
        {"scheme7_Pq", 7, with({{&CycleInputs::Prasd, 0.5}}), &CycleInputs::Pq, 4.0, 5.8, true},
        {"scheme9_Pq", 9, with({{&CycleInputs::Prasd, 0.6}, {&CycleInputs::Prasd2, 0.1}}),
         &CycleInputs::Pq, 4.5, 5.5, false},
    };
    auto turns = [](const std::vector<double>& y) {
        int count = 0;
        double last = 0;
        for (std::size_t i = 1; i < y.size(); ++i) {
            const double d = y[i] - y[i - 1];
            if (d != 0 && last != 0 && (d > 0) != (last > 0)) ++count;
            if (d != 0) last = d;
        }
        return count;
    };
    for (const Sweep& s : sweeps) {
        std::vector<double> KPDt, KPDi;
        const int n = 181;
        for (int k = 0; k < n; ++k) {
            CycleInputs in = s.in;
            in.*s.field = s.from + (s.to - s.from) * k / (n - 1);
            const CycleResult r = run(s.scheme, in);
            ASSERT_NE(*r.KPDt, kHandedIn) << s.name << " " << in.*s.field;
            KPDt.push_back(*r.KPDt);
            if (*r.KPDi != kHandedIn) KPDi.push_back(*r.KPDi);
        }
        EXPECT_LE(turns(KPDt), 1) << s.name;
        EXPECT_LE(turns(KPDi), 1) << s.name;
        EXPECT_EQ(KPDi.size(), s.internalToo ? KPDt.size() : 0u) << s.name;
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
const char* const kSep1 = "Ошибка в задании Pразд1. Перед сепаратором перегретый пар ";
const char* const kSep2 = "Ошибка в задании Pразд2. Перед сепаратором перегретый пар ";
const char* const kStage1 = "Ошибка в задании Pq. Температура после ПП1 не выше температуры насыщения ";
const char* const kStage2 = "Ошибка в задании Pразд. Температура после ПП2 не выше температуры насыщения ";

const CycleInputs kHotHp = with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 400}});
// The same superheated HP exhaust with the bleed above the critical
// pressure, where water has no saturation state: the separator refuses the
// steam before any state at Pq is asked for.
const CycleInputs kHotHpBleedSupercritical =
    with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 400}, {&CycleInputs::Pq, 25}});
const CycleInputs kHotRealHp = with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 295},
                                     {&CycleInputs::Prasd, 4.2}, {&CycleInputs::Pq, 5.5}});
const CycleInputs kHotIp = with({{&CycleInputs::Prasd2, 1.8}});
const CycleInputs kHotRealIp = with({{&CycleInputs::KPDoiS, 0.3}, {&CycleInputs::Prasd2, 0.5}});
// Stage 1 heated by steam at Pq cannot heat above ts(Pq) − dTспп ≤ ts(Pр).
const CycleInputs kPqTooLow = with({{&CycleInputs::Prasd, 4}});
// Stage 2 at ts(P0) − 30 = 245.6 °C, below ts(4) = 250.4 °C.
const CycleInputs kStage2Cold =
    with({{&CycleInputs::Prasd, 4}, {&CycleInputs::Pq, 5.9}, {&CycleInputs::dTspp2, 30}});

class TwoStageStop : public testing::TestWithParam<Stop> {};

TEST_P(TwoStageStop, ShowsMessageAndStops) {
    const Stop& c = GetParam();
    Shown shown;
    const CycleResult r = run(c.scheme, c.in, shown);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], c.message);
    EXPECT_EQ(*r.KPDt != kHandedIn, c.keepsKPDt);
    for (const auto& field : {r.KPDi, r.YkVD, r.YkSD, r.YkND}) EXPECT_EQ(*field, kHandedIn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoStageStop,
    testing::Values(Stop{"scheme7_separator_ideal", 7, kHotHp, kSep, false},
                    Stop{"scheme7_separator_real", 7, kHotRealHp, kSep, true},
                    Stop{"scheme9_separator1_ideal", 9, kHotHp, kSep1, false},
                    Stop{"scheme9_separator1_real", 9, kHotRealHp, kSep1, true},
                    Stop{"scheme7_separator_ideal_bleed_supercritical", 7,
                         kHotHpBleedSupercritical, kSep, false},
                    Stop{"scheme9_separator1_ideal_bleed_supercritical", 9,
                         kHotHpBleedSupercritical, kSep1, false},
                    Stop{"scheme9_separator2_ideal", 9, kHotIp, kSep2, false},
                    Stop{"scheme9_separator2_real", 9, kHotRealIp, kSep2, true},
                    Stop{"scheme7_stage1", 7, kPqTooLow, kStage1, false},
                    Stop{"scheme9_stage1", 9, kPqTooLow, kStage1, false},
                    Stop{"scheme7_stage2", 7, kStage2Cold, kStage2, false},
                    Stop{"scheme9_stage2", 9, kStage2Cold, kStage2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TwoStageReheat, StopCasesAreWhatTheyClaim) {
    auto hx = [](const CycleInputs& in, Cycle c) {
        const double hq = dropTo(c, in, in.P0, freshSteam(in), in.KPDoiW, in.Pq);
        return dropTo(c, in, in.Pq, hq, in.KPDoiW, in.Prasd);
    };
    EXPECT_GT(hx(kHotHp, Cycle::Ideal), hg(kHotHp.Prasd));
    EXPECT_GT(hx(kHotHpBleedSupercritical, Cycle::Ideal), hg(kHotHpBleedSupercritical.Prasd));
    EXPECT_THROW(hf(kHotHpBleedSupercritical.Pq), mirtel::PropertyError);
    EXPECT_LT(hx(kHotRealHp, Cycle::Ideal), hg(kHotRealHp.Prasd));
    EXPECT_GT(hx(kHotRealHp, Cycle::Real), hg(kHotRealHp.Prasd));
    auto hi = [](const CycleInputs& in, Cycle c) {
        const double hrh2 = h_pt(in.Prasd, TS_P(in.P0) - in.dTspp2);
        return dropTo(c, in, in.Prasd, hrh2, in.KPDoiS, in.Prasd2);
    };
    EXPECT_GT(hi(kHotIp, Cycle::Ideal), hg(kHotIp.Prasd2));
    EXPECT_LT(hi(kHotRealIp, Cycle::Ideal), hg(kHotRealIp.Prasd2));
    EXPECT_GT(hi(kHotRealIp, Cycle::Real), hg(kHotRealIp.Prasd2));
    EXPECT_LE(TS_P(kPqTooLow.Pq) - kPqTooLow.dTspp, TS_P(kPqTooLow.Prasd));
    EXPECT_GT(TS_P(kStage2Cold.Pq) - kStage2Cold.dTspp, TS_P(kStage2Cold.Prasd));
    EXPECT_LE(TS_P(kStage2Cold.P0) - kStage2Cold.dTspp2, TS_P(kStage2Cold.Prasd));
}

// Sweeping Pр from 2 to 4 MPa with the defaults: where stage 1 can still
// make steam the cycle comes out sound, elsewhere the stage-1 message; the
// bleed iteration never runs away.
TEST(TwoStageReheat, DefaultSweepOfSeparationPressure_SoundOrRefused) {
    for (int scheme : {7, 9}) {
        for (int v = 0; v < 15; ++v) {
            const double Prasd = 2 + v * (2.0 / 14);
            Shown shown;
            const CycleResult r = run(scheme, with({{&CycleInputs::Prasd, Prasd}}), shown);
            if (TS_P(4.497) - 15 > TS_P(Prasd)) {
                EXPECT_TRUE(shown.texts.empty()) << scheme << " Pр " << Prasd;
                EXPECT_GT(*r.KPDt, 0.33);
                EXPECT_LT(*r.KPDt, 0.40);
                EXPECT_GT(*r.KPDi, 0.2);
                EXPECT_LT(*r.KPDi, *r.KPDt);
            } else {
                ASSERT_EQ(shown.texts.size(), 1u) << scheme << " Pр " << Prasd;
                EXPECT_EQ(shown.texts[0], kStage1);
                EXPECT_EQ(*r.KPDt, kHandedIn);
            }
        }
    }
}

// A bleed whose steam barely exceeds saturated water (an HP efficiency far
// above 1 in the real cycle) makes β = k·G with k < −1: G grows without
// settling. After 1000 repetitions the calculator gives up with its message,
// keeping the thermal efficiency, and no arithmetic fault arises.
TEST(TwoStageReheat, RunawayBleedIteration_GivesUpAfterItsLimit) {
    CycleInputs in = defaults();
    in.WetnessCoef = 0;
    in.KPDoiW = 29.85;
    const Front f = [&] {
        // The settling factor k of the real cycle, from the states by hand.
        const double h0 = freshSteam(in);
        Front s{};
        s.hq = dropTo(Cycle::Real, in, in.P0, h0, in.KPDoiW, in.Pq);
        s.hx = dropTo(Cycle::Real, in, in.Pq, s.hq, in.KPDoiW, in.Prasd);
        return s;
    }();
    const double wet = moisture(in.Prasd, f.hx);
    const double hrh1 = h_pt(in.Prasd, TS_P(in.Pq) - in.dTspp);
    const double k = (hrh1 - hg(in.Prasd)) * (1 - wet) / (f.hq - hf(in.Pq));
    ASSERT_LT(k, -1.05);
    ASSERT_GT(k, -2.0);  // G stays finite over 1000 repetitions

    for (int scheme : {7, 9}) {
        Shown shown;
        CycleResult r = handedIn();
        mirtel::FloatingPointGuard guard;
        tabl1::calculatorFor(scheme)(in, r, shown.sink());
        EXPECT_NO_THROW(guard.check());
        ASSERT_FALSE(shown.texts.empty());
        EXPECT_EQ(shown.texts.back(), "Расчет расхода пара на ПП1 не сходится");
        EXPECT_EQ(std::count(shown.texts.begin(), shown.texts.end(), shown.texts.back()), 1);
        EXPECT_NE(*r.KPDt, kHandedIn);
        for (const auto& field : {r.KPDi, r.YkVD, r.YkSD, r.YkND}) EXPECT_EQ(*field, kHandedIn);
    }
}

}  // namespace
}  // namespace cycles_test

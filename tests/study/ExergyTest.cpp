// The exergy analysis of a variant: it closes in both passes of every
// scheme, no process creates exergy, the ideal Rankine cycle loses only in
// its condenser, and hand-worked processes of schemes 1 and 6 give what the
// analysis says.
#include "EveryVariant.h"
#include "cycles/Schemes.h"
#include "study/EnergyBalance.h"
#include "study/Exergy.h"
#include "study/ExergySweep.h"
#include "study/Study.h"

#include "base/Failure.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kKelvin = 273.15;

using Variant = testsupport::ObservedVariant;

// Every variant of the default sweep of every argument, both steam kinds.
void forEachVariant(const std::function<void(const Variant&)>& visit) {
    for (const double freshSteam : {1.0, 2.0}) {
        study::StudyInput in;
        in.selection.FreshSteam = freshSteam;
        testsupport::forEachVariant(in, "steam " + std::to_string(int(freshSteam)), visit);
    }
}

const tabl1::StatePoint& pointOf(const std::vector<tabl1::StatePoint>& points, const std::string& name) {
    for (const tabl1::StatePoint& p : points)
        if (p.name == name) return p;
    throw std::invalid_argument("no state " + name);
}

double lineOf(const study::PassExergy& e, const std::string& name) {
    for (const study::ExergyLine& l : e.lines)
        if (l.name == name) return l.value;
    throw std::invalid_argument("no line " + name);
}

std::vector<std::string> namesOf(const study::PassExergy& e, study::ExergyKind kind) {
    std::vector<std::string> names;
    for (const study::ExergyLine& l : e.lines)
        if (l.kind == kind) names.push_back(l.name);
    return names;
}

std::vector<std::string> namesOf(const study::PassBalance& b, study::BalanceKind kind) {
    std::vector<std::string> names;
    for (const study::BalanceLine& l : b.lines)
        if (l.kind == kind) names.push_back(l.name);
    return names;
}

// One variant of a scheme at the start-up data.
tabl1::StatePointLog startUpVariant(int scheme, double freshSteam = 1.0,
                                    const study::FieldTexts& changes = {}) {
    study::StudyInput in;
    in.selection.Scheme = scheme;
    in.selection.FreshSteam = freshSteam;
    for (const auto& [name, text] : changes) in.fields[name] = text;
    study::StudyResult r;
    const study::StudyOutcome outcome = study::runStudy(in, ",", r);
    EXPECT_FALSE(outcome.rejection) << scheme;
    tabl1::StatePointLog log;
    study::observeVariant(outcome.request, r, 1, log);
    return log;
}

// The ideal cycle's sections end where the property unit's H_PS puts the
// isentrope, through the backward equation T(p, s): within the standard's
// tolerance of it, not to rounding. Their destruction is that error, either
// sign, and is bounded apart.
bool idealSection(const study::ExergyLine& l, int pass) {
    return pass == 0 && l.kind == study::ExergyKind::Section;
}
constexpr double kBackwardShare = 3e-5;  // of the exergy supplied

// Supplied = net work + condenser + Σ destroyed in every pass, the net work
// is the energy balance's, the heat's exergy is less than the heat, and a
// negative destruction is named as the fault it is.
TEST(Exergy, ClosesWithNoNegativeDestructionInBothPassesOfEveryScheme) {
    int checked[10][2] = {};
    forEachVariant([&](const Variant& var) {
        const study::ExergyAnalysis a = study::exergyAnalysis(var.scheme, var.log);
        const study::EnergyBalance b = study::energyBalance(var.scheme, var.log);
        ASSERT_EQ(a.thermal.has_value(), b.thermal.has_value()) << var.where;
        ASSERT_EQ(a.internal.has_value(), b.internal.has_value()) << var.where;
        const std::pair<const std::optional<study::PassExergy>*, const std::optional<study::PassBalance>*>
            passes[] = {{&a.thermal, &b.thermal}, {&a.internal, &b.internal}};
        for (int k = 0; k < 2; ++k) {
            if (!*passes[k].first) continue;
            const study::PassExergy& e = **passes[k].first;
            const study::PassBalance& balance = **passes[k].second;
            const std::string where = var.where + (k ? ", real cycle" : ", ideal cycle");
            EXPECT_LE(std::abs(e.closure()), 1e-9 * e.supplied) << where;
            double destroyed = 0;
            for (const study::ExergyLine& l : e.lines) {
                if (!study::isDestruction(l.kind)) continue;
                destroyed += l.value;
                if (idealSection(l, k)) {
                    EXPECT_LE(std::abs(l.value), kBackwardShare * e.supplied) << l.name << ", " << where;
                    continue;
                }
                EXPECT_GE(l.value, -1e-12 * e.supplied)
                    << "model fault: " << l.name << " creates exergy, " << where;
            }
            EXPECT_NEAR(destroyed, e.destroyed, 1e-9 * e.supplied) << where;
            EXPECT_NEAR(e.netWork, balance.netWork, 1e-9 * balance.heatAdded) << where;
            EXPECT_EQ(e.boilerSteam, balance.boilerSteam) << where;
            EXPECT_GT(e.condenser, 0) << where;
            EXPECT_LT(e.supplied, balance.heatAdded) << where;
            EXPECT_GT(e.efficiency(), balance.efficiency()) << where;
            EXPECT_LT(e.efficiency(), 1) << where;
            ++checked[var.scheme][k];
        }
    });
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme)
        for (int k = 0; k < 2; ++k)
            EXPECT_GT(checked[scheme][k], 50) << "scheme " << scheme << " pass " << k;
}

// The entropy of a logged state agrees with the forward equations wherever
// the state lies: compressed water, superheated and supercritical steam, the
// wet region and both saturation lines; S_PH's backward step may not.
TEST(Exergy, StateEntropyAgreesWithTheForwardEquations) {
    const std::pair<double, double> states[] = {
        {6, 45}, {6, 250}, {0.2, 60}, {24, 180}, {6, 400}, {0.01, 80}, {0.5, 160},
        {24, 560}, {23.5, 380}, {10, 312}, {3, 235},
    };
    for (const auto& [p, t] : states) {
        const double h = mirtel::h_pt(p, t);
        EXPECT_NEAR(study::stateEntropy(p, h), mirtel::S_PT(p, t), 1e-11) << p << " MPa, " << t;
    }
    for (const double p : {0.004, 0.1, 3.0, 15.0}) {
        const double hf = mirtel::HSW_P(p), hg = mirtel::HSP_P(p);
        const double sf = mirtel::SSW_P(p), sg = mirtel::SSP_P(p);
        EXPECT_NEAR(study::stateEntropy(p, hf), sf, 1e-12) << p;
        EXPECT_NEAR(study::stateEntropy(p, hg), sg, 1e-12) << p;
        EXPECT_NEAR(study::stateEntropy(p, 0.25 * hf + 0.75 * hg), 0.25 * sf + 0.75 * sg, 1e-12) << p;
    }
}

// In the ideal Rankine cycle the expansion is isentropic and the pump
// nearly so: all the exergy not turned into work leaves with the cooling
// water, and ηex is the work over the heat's exergy q1 − T0·Δs1.
TEST(Exergy, IdealRankineLosesOnlyInTheCondenser) {
    for (const double freshSteam : {1.0, 2.0}) {
        for (const double ambient : {5.0, 20.0, 40.0}) {
            const tabl1::StatePointLog log = startUpVariant(1, freshSteam);
            const auto e = study::passExergy(1, log.thermal, ambient);
            ASSERT_TRUE(e);
            const double T0 = ambient + kKelvin;
            const auto& fresh = pointOf(log.thermal, "Свежий пар");
            const auto& feed = pointOf(log.thermal, "Питательная вода");
            const double q1 = fresh.h - feed.h;
            const double ds1 = study::stateEntropy(fresh.p, fresh.h) - study::stateEntropy(feed.p, feed.h);
            EXPECT_NEAR(e->efficiency(), e->netWork / (q1 - T0 * ds1), 1e-15);
            EXPECT_NEAR(e->supplied, q1 - T0 * ds1, 1e-9);
            EXPECT_LE(std::abs(lineOf(*e, "Турбина")), kBackwardShare * e->supplied) << ambient;
            // v′·Δp stands for the isentropic pump work: a trace of exergy.
            EXPECT_LT(lineOf(*e, "Насос К"), 1e-3 * e->netWork) << ambient;
            EXPECT_NEAR(e->condenser, e->supplied - e->netWork, 1e-3 * e->netWork) << ambient;
        }
    }
}

// Scheme 1's real cycle by hand: the turbine destroys T0·Δs of its
// expansion, the wet exhaust condensing at Tк carries Q·(1 − T0/Tк), the
// pump T0·Δs of its water.
TEST(Exergy, RealRankineByHand) {
    const tabl1::StatePointLog log = startUpVariant(1);
    const auto e = study::passExergy(1, log.internal, 20);
    ASSERT_TRUE(e);
    const double T0 = 293.15;
    const auto s = [](const tabl1::StatePoint& p) { return study::stateEntropy(p.p, p.h); };
    const auto& fresh = pointOf(log.internal, "Свежий пар");
    const auto& exhaust = pointOf(log.internal, "Выход турбины");
    const auto& condensate = pointOf(log.internal, "Конденсатор");
    const auto& pumped = pointOf(log.internal, "После насоса");
    ASSERT_TRUE(exhaust.x);  // wet exhaust: the condenser is isothermal
    const double Tk = mirtel::TS_P(condensate.p) + kKelvin;
    const double Q = exhaust.h - condensate.h;

    EXPECT_NEAR(lineOf(*e, "Турбина"), T0 * (s(exhaust) - s(fresh)), 1e-9);
    // The saturation line agrees with the regions' equations to some 1e-5.
    EXPECT_NEAR(e->condenser, Q * (1 - T0 / Tk), 1e-4 * Q);
    EXPECT_NEAR(lineOf(*e, "Насос К"), T0 * (s(pumped) - s(condensate)), 1e-9);
    EXPECT_GT(lineOf(*e, "Турбина"), 10);  // a real turbine destroys kJ, not traces
    EXPECT_NEAR(e->netWork, (fresh.h - exhaust.h) - (pumped.h - condensate.h), 1e-9);
    EXPECT_NEAR(e->supplied, study::flowExergy(fresh.h, s(fresh), 20) -
                                 study::flowExergy(pumped.h, s(pumped), 20), 1e-9);
}

// Scheme 6's live-steam reheater: what the heating steam gives up between
// fresh steam and its condensate, less what the separated steam gains on its
// way to the reheater's outlet at the reheater's inlet pressure; the path
// loss inside it shows as its own line.
TEST(Exergy, SteamReheaterDestroysWhatItsHeatingSteamGivesUpBeyondTheHeatedGain) {
    const tabl1::StatePointLog log = startUpVariant(6, 1.0, {{"dPspp", "6"}});
    for (const auto* points : {&log.thermal, &log.internal}) {
        const auto e = study::passExergy(6, *points, 20);
        ASSERT_TRUE(e);
        const double T0 = 293.15;
        const auto ex = [](double p, double h) {
            return study::flowExergy(h, study::stateEntropy(p, h), 20);
        };
        const auto& heating = pointOf(*points, "Греющий пар ПП");
        const auto& drain = pointOf(*points, "Конденсат ПП");
        const auto& in = pointOf(*points, "После С");
        const auto& out = pointOf(*points, "После ПП");
        const double given = heating.flow * (ex(heating.p, heating.h) - ex(drain.p, drain.h));
        const double gained = out.flow * (ex(in.p, out.h) - ex(in.p, in.h));
        EXPECT_NEAR(lineOf(*e, "ПП"), given - gained, 1e-9);
        EXPECT_GT(given - gained, 0.05 * given);  // heat across tens of kelvin
        if (points == &log.internal) {
            EXPECT_LT(out.p, in.p);
            EXPECT_NEAR(lineOf(*e, "Потеря давления в ПП"),
                        out.flow * T0 * (study::stateEntropy(out.p, out.h) - study::stateEntropy(in.p, out.h)),
                        1e-9);
        } else {
            EXPECT_EQ(namesOf(*e, study::ExergyKind::PressureDrop).size(), 2u);  // zero drops
            for (const auto& name : namesOf(*e, study::ExergyKind::PressureDrop))
                EXPECT_NEAR(lineOf(*e, name), 0, 1e-9) << name;
        }
    }
}

// Every scheme lists the apparatus of its energy balance, each separator
// and steam reheater, and one mixing for each stream the balance returns,
// in the balance's order.
TEST(Exergy, LinesAreTheSchemesOwnApparatus) {
    struct Row {
        int scheme;
        std::vector<std::string> separators, steamReheaters, pumps, mixings;
    };
    const Row table[] = {
        {1, {}, {}, {"Насос К"}, {}},
        {2, {}, {}, {"Насос К"}, {}},
        {3, {}, {}, {"Насос К"}, {}},
        {4, {"Сепаратор С"}, {}, {"Насос С", "Насос К"}, {"Смешение: сепарат С"}},
        {5, {"Сепаратор С1", "Сепаратор С2"}, {}, {"Насос С1", "Насос С2", "Насос К"},
         {"Смешение: сепарат С1", "Смешение: сепарат С2"}},
        {6, {"Сепаратор С"}, {"ПП"}, {"Насос С", "Насос К"},
         {"Смешение: сепарат С", "Смешение: конденсат ПП"}},
        {7, {"Сепаратор С"}, {"ПП1", "ПП2"}, {"Насос С", "Насос ПП1", "Насос К"},
         {"Смешение: сепарат С", "Смешение: конденсат ПП1", "Смешение: конденсат ПП2"}},
        {8, {}, {"ПП"}, {"Насос К"}, {"Смешение: конденсат ПП"}},
        {9, {"Сепаратор С1", "Сепаратор С2"}, {"ПП1", "ПП2"},
         {"Насос С1", "Насос С2", "Насос ПП1", "Насос К"},
         {"Смешение: сепарат С1", "Смешение: конденсат ПП1", "Смешение: конденсат ПП2",
          "Смешение: сепарат С2"}},
    };
    for (const Row& row : table) {
        const tabl1::StatePointLog log = startUpVariant(row.scheme);
        const auto e = study::passExergy(row.scheme, log.internal);
        const auto b = study::passBalance(row.scheme, log.internal);
        ASSERT_TRUE(e && b) << row.scheme;
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Boiler), std::vector<std::string>{"Котел"});
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Reheater), namesOf(*b, study::BalanceKind::Reheater));
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Section), namesOf(*b, study::BalanceKind::Section));
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Separator), row.separators) << row.scheme;
        EXPECT_EQ(namesOf(*e, study::ExergyKind::SteamReheater), row.steamReheaters) << row.scheme;
        auto pumps = namesOf(*e, study::ExergyKind::Pump);
        auto expected = row.pumps;
        std::sort(pumps.begin(), pumps.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pumps, expected) << row.scheme;
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Mixing), row.mixings) << row.scheme;
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Mixing).size(),
                  namesOf(*b, study::BalanceKind::Returned).size()) << row.scheme;
        EXPECT_EQ(namesOf(*e, study::ExergyKind::Condenser), std::vector<std::string>{"Конденсатор"});
    }
}

// The environment must be colder than the condensing steam and warmer than
// ice; water raised to the boiler's pressure by no pump work has no
// exergy to analyse.
TEST(Exergy, RefusesAnEnvironmentItCannotUseAndPumpsThatTakeNoWork) {
    const tabl1::StatePointLog log = startUpVariant(4);
    const double tk = mirtel::TS_P(pointOf(log.internal, "Конденсатор").p);
    const std::pair<double, const char*> refused[] = {
        {tk, "Ошибка в задании t0. Температура окружающей среды не ниже температуры конденсации"},
        {tk + 10, "Ошибка в задании t0. Температура окружающей среды не ниже температуры конденсации"},
        {0, "Ошибка в задании t0. Температура окружающей среды должна быть выше 0 °C"},
        {-5, "Ошибка в задании t0. Температура окружающей среды должна быть выше 0 °C"},
        {std::nan(""), "Ошибка в задании t0. Температура окружающей среды должна быть выше 0 °C"},
    };
    for (const auto& [ambient, message] : refused) {
        try {
            study::passExergy(4, log.internal, ambient);
            ADD_FAILURE() << "accepted t0 = " << ambient;
        } catch (const terba::Failure& f) {
            EXPECT_STREQ(f.what(), message) << ambient;
        }
    }
    EXPECT_TRUE(study::passExergy(4, log.internal, tk - 0.5));

    study::StudyInput in;
    in.selection = {4, 1, 1.0, 0.0, 1.2};
    study::StudyResult r;
    const study::StudyOutcome outcome = study::runStudy(in, ",", r);
    tabl1::StatePointLog noPumps;
    study::observeVariant(outcome.request, r, 1, noPumps);
    try {
        study::exergyAnalysis(4, noPumps);
        ADD_FAILURE() << "analysed a cycle without pump work";
    } catch (const terba::Failure& f) {
        EXPECT_STREQ(f.what(), "Эксергетический анализ выполняется только с учетом работы насосов");
    }
    const int beyondTheCatalogue = static_cast<int>(tabl1::schemes().size()) + 1;
    EXPECT_THROW(study::passExergy(beyondTheCatalogue, log.internal), std::out_of_range);
    EXPECT_THROW(study::passExergy(5, log.internal), std::invalid_argument);
    EXPECT_FALSE(study::passExergy(4, {}));
}

// The sweep's curves are the variants' own analyses, and the three losses
// it picks are those that reach furthest anywhere in the sweep.
TEST(ExergySweep, CurvesAreTheVariantsOwnAnalysesAndTheLargestLosses) {
    for (const int scheme : {4, 6, 9}) {
        study::StudyInput in;
        in.selection.Scheme = scheme;
        in.selection.Argument = 4;
        study::StudyResult r;
        const study::StudyOutcome outcome = study::runStudy(in, ",", r);
        ASSERT_FALSE(outcome.rejection);
        const study::ExergySweep sweep = study::exergySweep(outcome.request, r, 12);
        const int n = outcome.request.Nvar;
        ASSERT_EQ(static_cast<int>(sweep.X.size()), n);
        ASSERT_EQ(sweep.largest.size(), 3u);
        std::map<std::string, double> most;  // every process's largest value
        int stopped = 0;
        for (int v = 1; v <= n; ++v) {
            EXPECT_EQ(sweep.X[v - 1], r.X[v]);
            tabl1::StatePointLog log;
            study::observeVariant(outcome.request, r, v, log);
            const auto e = study::passExergy(scheme, log.internal, 12);
            // A variant whose real pass stopped has no point on any curve.
            ASSERT_EQ(e.has_value(), sweep.efficiency[v - 1].has_value()) << scheme << " " << v;
            if (!e) {
                for (const auto& loss : sweep.largest) EXPECT_FALSE(loss.values[v - 1]);
                ++stopped;
                continue;
            }
            EXPECT_EQ(*sweep.efficiency[v - 1], e->efficiency());
            for (const study::ExergyLine& l : e->lines)
                if (study::isDestruction(l.kind)) most[l.name] = std::max(most[l.name], l.value);
            for (const auto& loss : sweep.largest) EXPECT_EQ(*loss.values[v - 1], lineOf(*e, loss.name));
        }
        EXPECT_LT(stopped, n / 2) << scheme;
        for (std::size_t k = 0; k < sweep.largest.size(); ++k) {
            const double reach = most.at(sweep.largest[k].name);
            if (k > 0) {
                EXPECT_LE(reach, most.at(sweep.largest[k - 1].name));
            }
            for (const auto& [name, value] : most) {
                const bool picked = std::any_of(sweep.largest.begin(), sweep.largest.end(),
                                                [&](const auto& l) { return l.name == name; });
                if (!picked) {
                    EXPECT_LE(value, most.at(sweep.largest.back().name)) << name;
                }
            }
        }
    }
}

}  // namespace

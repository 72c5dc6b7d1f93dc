// The energy balance of a variant against the calculators: its first-law
// ratio is the variant's efficiency in both passes of every scheme, its
// lines are the scheme's own apparatus, and the streams it says return to
// the feed water are all that the feed water is made of.
#include "EveryVariant.h"
#include "cycles/Schemes.h"
#include "study/BalanceTable.h"
#include "study/EnergyBalance.h"
#include "study/Study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Sweep {
    const char* name;
    double freshSteam;
    double pumpWork;
    study::FieldTexts changes;
};

// Defaults (dry saturated steam), superheated steam without pump work, and
// every loss with a low condenser pressure.
const Sweep kSweeps[] = {
    {"defaults", 1.0, 1.0, {}},
    {"superheated, no pumps", 2.0, 0.0, {{"T0", "560"}}},
    {"losses", 2.0, 1.0, {{"T0", "300"}, {"dPspp", "6"}, {"dPspp2", "8"}, {"Pk", "0,005"},
                          {"KPDoiS", "0,8"}, {"KPDnas", "0,7"}}},
};

using Variant = testsupport::ObservedVariant;

// Every variant of every finished study of the sweeps, argument by argument.
void forEachVariant(const std::function<void(const Variant&)>& visit) {
    for (const Sweep& sweep : kSweeps) {
        study::StudyInput in;
        in.selection.FreshSteam = sweep.freshSteam;
        in.selection.PumpWork = sweep.pumpWork;
        for (const auto& [name, text] : sweep.changes) in.fields[name] = text;
        testsupport::forEachVariant(in, sweep.name, visit);
    }
}

std::vector<std::string> namesOf(const study::PassBalance& b, study::BalanceKind kind) {
    std::vector<std::string> names;
    for (const study::BalanceLine& l : b.lines)
        if (l.kind == kind) names.push_back(l.name);
    return names;
}

double sumOf(const study::PassBalance& b, study::BalanceKind kind) {
    double sum = 0;
    for (const study::BalanceLine& l : b.lines)
        if (l.kind == kind) sum += l.value;
    return sum;
}

TEST(EnergyBalance, FirstLawRatioIsTheVariantsEfficiencyInBothPassesOfEveryScheme) {
    int checked[10][2] = {};
    forEachVariant([&](const Variant& var) {
        const study::EnergyBalance b = study::energyBalance(var.scheme, var.log);
        ASSERT_EQ(b.thermal.has_value(), var.KPDt.has_value()) << var.where;
        ASSERT_EQ(b.internal.has_value(), var.KPDi.has_value()) << var.where;
        const std::pair<const std::optional<study::PassBalance>*, std::optional<double>>
            passes[] = {{&b.thermal, var.KPDt}, {&b.internal, var.KPDi}};
        for (int k = 0; k < 2; ++k) {
            const auto& [pass, efficiency] = passes[k];
            if (!*pass) continue;
            const study::PassBalance& p = **pass;
            EXPECT_NEAR(p.efficiency(), *efficiency, 1e-12) << var.where << " pass " << k;
            // The totals are the sums of their lines.
            EXPECT_NEAR(p.heatAdded, sumOf(p, study::BalanceKind::Boiler) +
                                         sumOf(p, study::BalanceKind::Reheater), 1e-9);
            EXPECT_NEAR(p.netWork, sumOf(p, study::BalanceKind::Section) -
                                       sumOf(p, study::BalanceKind::Pumps), 1e-9);
            EXPECT_GT(p.rejected, 0) << var.where;
            EXPECT_NEAR(p.heatAdded, p.netWork + p.rejected + p.remainder, 1e-9) << var.where;
            ++checked[var.scheme][k];
        }
    });
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme)
        for (int k = 0; k < 2; ++k)
            EXPECT_GT(checked[scheme][k], 100) << "scheme " << scheme << " pass " << k;
}

// Where the model conserves energy the balance closes to rounding. It does
// not in the bleed of the two-stage reheat (schemes 7 and 9), which its
// iteration settles only to 1 %, nor in the real cycle of the separator
// schemes 4 and 5, whose next cylinder takes dry saturated steam at its own,
// lower inlet pressure: there the remainder is exactly that step.
TEST(EnergyBalance, RemainderIsWhatTheModelLeavesUnbalanced) {
    const auto flowStep = [](const std::vector<tabl1::StatePoint>& points, const char* from,
                             const char* to) {
        const tabl1::StatePoint *a = nullptr, *b = nullptr;
        for (const tabl1::StatePoint& p : points) {
            if (p.name == from) a = &p;
            if (p.name == to) b = &p;
        }
        return a && b ? b->flow * (a->h - b->h) : 0.0;
    };
    forEachVariant([&](const Variant& var) {
        const study::EnergyBalance b = study::energyBalance(var.scheme, var.log);
        const bool bleed = var.scheme == 7 || var.scheme == 9;
        const bool separatorStep = var.scheme == 4 || var.scheme == 5;
        for (const study::PassBalance* p : {b.thermal ? &*b.thermal : nullptr,
                                            b.internal ? &*b.internal : nullptr}) {
            if (!p) continue;
            if (bleed) {
                EXPECT_LT(std::abs(p->remainder), 0.01 * p->heatAdded) << var.where;
                continue;
            }
            double expected = 0;
            if (separatorStep && p == &*b.internal) {
                const auto& points = var.log.internal;
                expected = flowStep(points, "После С", "Вход ЦНД") +
                           flowStep(points, "После С1", "Вход ЦСД") +
                           flowStep(points, "После С2", "Вход ЦНД");
            }
            EXPECT_NEAR(p->remainder, expected, 1e-9) << var.where;
        }
    });
}

// The feed water is the condensate behind its pump and the streams the
// balance lists as returned, nothing else and nothing twice.
TEST(EnergyBalance, ReturnedStreamsAndCondensateMakeTheFeedWater) {
    forEachVariant([&](const Variant& var) {
        for (const auto* points : {&var.log.thermal, &var.log.internal}) {
            const auto b = study::passBalance(var.scheme, *points);
            if (!b) continue;
            double feed = 0, condensate = 0;
            for (const tabl1::StatePoint& p : *points) {
                if (p.name == "Питательная вода") feed = p.flow * p.h;
                if (p.name == "После насоса") condensate = p.flow * p.h;
            }
            EXPECT_NEAR(condensate + sumOf(*b, study::BalanceKind::Returned), feed,
                        1e-9 * (1 + std::abs(feed)))
                << var.where;
        }
    });
}

struct Apparatus {
    int scheme;
    std::vector<std::string> reheaters, sections, returned, heating;
    double boilerSteamAboveOne;  // 0: the boiler raises only the fresh steam
};

TEST(EnergyBalance, LinesAreTheSchemesOwnApparatus) {
    const Apparatus table[] = {
        {1, {}, {"Турбина"}, {}, {}, 0},
        {2, {"ПП"}, {"ЦВД", "ЦНД"}, {}, {}, 0},
        {3, {"ПП1", "ПП2"}, {"ЦВД", "ЦСД", "ЦНД"}, {}, {}, 0},
        {4, {}, {"ЦВД", "ЦНД"}, {"Сепарат С"}, {}, 0},
        {5, {}, {"ЦВД", "ЦСД", "ЦНД"}, {"Сепарат С1", "Сепарат С2"}, {}, 0},
        {6, {}, {"ЦВД", "ЦНД"}, {"Сепарат С", "Конденсат ПП"}, {"ПП"}, 1},
        {7, {}, {"ЦВД до отбора", "ЦВД после отбора", "ЦНД"},
         {"Сепарат С", "Конденсат ПП1", "Конденсат ПП2"}, {"ПП1", "ПП2"}, 1},
        {8, {}, {"ЦВД", "ЦНД"}, {"Конденсат ПП"}, {"ПП"}, 1},
        {9, {}, {"ЦВД до отбора", "ЦВД после отбора", "ЦСД", "ЦНД"},
         {"Сепарат С1", "Конденсат ПП1", "Конденсат ПП2", "Сепарат С2"}, {"ПП1", "ПП2"}, 1},
    };
    for (const Apparatus& a : table) {
        study::StudyInput in;
        in.selection.Scheme = a.scheme;
        study::StudyResult r;
        const study::StudyOutcome outcome = study::runStudy(in, ",", r);
        ASSERT_FALSE(outcome.rejection) << a.scheme;
        tabl1::StatePointLog log;
        study::observeVariant(outcome.request, r, 1, log);
        const study::EnergyBalance b = study::energyBalance(a.scheme, log);
        ASSERT_TRUE(b.thermal && b.internal) << a.scheme;
        for (const study::PassBalance* p : {&*b.thermal, &*b.internal}) {
            EXPECT_EQ(namesOf(*p, study::BalanceKind::Boiler), std::vector<std::string>{"Котел"});
            EXPECT_EQ(namesOf(*p, study::BalanceKind::Reheater), a.reheaters) << a.scheme;
            EXPECT_EQ(namesOf(*p, study::BalanceKind::Section), a.sections) << a.scheme;
            EXPECT_EQ(namesOf(*p, study::BalanceKind::Returned), a.returned) << a.scheme;
            EXPECT_EQ(namesOf(*p, study::BalanceKind::Heating), a.heating) << a.scheme;
            for (const study::BalanceLine& l : p->lines)
                if (l.kind != study::BalanceKind::Remainder) {
                    EXPECT_GT(l.value, 0) << l.name;
                }
            if (a.boilerSteamAboveOne) {
                EXPECT_GT(p->boilerSteam, 1) << a.scheme;
            } else {
                EXPECT_EQ(p->boilerSteam, 1) << a.scheme;
            }
        }
    }
}

TEST(EnergyBalance, RefusesUnknownSchemesAndLogsThatDoNotFit) {
    tabl1::StatePointLog log;
    study::StudyInput in;
    in.selection.Scheme = 2;
    study::StudyResult r;
    const study::StudyOutcome outcome = study::runStudy(in, ",", r);
    study::observeVariant(outcome.request, r, 1, log);

    EXPECT_THROW(study::passBalance(0, log.thermal), std::out_of_range);
    const int beyondTheCatalogue = static_cast<int>(tabl1::schemes().size()) + 1;
    EXPECT_THROW(study::passBalance(beyondTheCatalogue, log.thermal), std::out_of_range);
    // Scheme 2's states lack scheme 3's IP cylinder and scheme 4's separator.
    EXPECT_THROW(study::passBalance(3, log.thermal), std::invalid_argument);
    EXPECT_THROW(study::passBalance(4, log.thermal), std::invalid_argument);
    EXPECT_FALSE(study::passBalance(2, {}));
}

}  // namespace

// What the heating steam gives up in a live-steam reheater stage is what the
// heated steam takes: its flow times its gain across the stage. Every stage
// closes to rounding, since its heating steam is found from that balance (in
// schemes 7 and 9 by the settled iteration of the bleed and the heated flow).
TEST(EnergyBalance, HeatingSteamGivesUpWhatTheHeatedSteamTakes) {
    struct Stage {
        int scheme;
        const char* name;
        const char* in;   // heated steam before the stage
        const char* out;  // and after it
    };
    const Stage stages[] = {
        {6, "ПП", "После С", "После ПП"},   {8, "ПП", "Выход ЦВД", "После ПП"},
        {7, "ПП2", "После ПП1", "После ПП2"}, {9, "ПП2", "После ПП1", "После ПП2"},
        {7, "ПП1", "После С", "После ПП1"},  {9, "ПП1", "После С1", "После ПП1"},
    };
    forEachVariant([&](const Variant& var) {
        for (const Stage& st : stages) {
            if (st.scheme != var.scheme) continue;
            for (const auto* points : {&var.log.thermal, &var.log.internal}) {
                const auto b = study::passBalance(var.scheme, *points);
                if (!b) continue;
                const auto at = [&](const char* name) {
                    for (const tabl1::StatePoint& p : *points)
                        if (p.name == name) return p;
                    ADD_FAILURE() << "no state " << name;
                    return tabl1::StatePoint{};
                };
                const double taken = at(st.out).flow * (at(st.out).h - at(st.in).h);
                double given = 0;
                for (const study::BalanceLine& l : b->lines)
                    if (l.kind == study::BalanceKind::Heating && l.name == st.name) given = l.value;
                EXPECT_GT(given, 0) << var.where << " " << st.name;
                EXPECT_NEAR(given, taken, 1e-9 * taken) << var.where << " " << st.name;
            }
        }
    });
}

std::vector<std::string> labelsOf(const std::vector<study::BalanceRow>& rows) {
    std::vector<std::string> labels;
    for (const study::BalanceRow& r : rows) labels.push_back(r.label);
    return labels;
}

// The table of a balance: the heat added once where the boiler adds it alone;
// the streams into the feed water and the heating steam's heat under their
// own heading, after everything the sums hold, a stream counted from the
// condensate's enthalpy.
TEST(BalanceTable, HeatAddedOnce_FlowsInsideTheCycleApart_StreamsCountedFromTheCondensate) {
    struct Case {
        int scheme;
        std::vector<std::string> heat;    // the rows before the first section's work
        std::vector<std::string> inside;  // the rows under the heading
    };
    const Case cases[] = {
        {1, {"Подведенная теплота (в котле)"}, {}},
        {2, {"Теплота в котле", "Теплота в ПП", "Подведенная теплота"}, {}},
        {4, {"Подведенная теплота (в котле)"}, {"Сепарат С в питательную воду, сверх конденсата"}},
        {6, {"Подведенная теплота (в котле)"},
         {"Сепарат С в питательную воду, сверх конденсата", "Конденсат ПП в питательную воду, сверх конденсата",
          "Теплота, отданная греющим паром в ПП"}},
        {7, {"Подведенная теплота (в котле)"},
         {"Сепарат С в питательную воду, сверх конденсата", "Конденсат ПП1 в питательную воду, сверх конденсата",
          "Конденсат ПП2 в питательную воду, сверх конденсата", "Теплота, отданная греющим паром в ПП1",
          "Теплота, отданная греющим паром в ПП2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scheme " + std::to_string(c.scheme));
        study::StudyInput in;
        in.selection.Scheme = c.scheme;
        in.selection.FreshSteam = c.scheme == 2 ? 2.0 : 1.0;
        study::StudyResult r;
        const study::StudyOutcome outcome = study::runStudy(in, ",", r);
        ASSERT_FALSE(outcome.rejection);
        tabl1::StatePointLog log;
        study::observeVariant(outcome.request, r, 1, log);
        const auto b = study::passBalance(c.scheme, log.internal);
        ASSERT_TRUE(b);
        const auto rows = study::balanceRows(*b, *r.KPDi[1], "КПДi");
        const auto labels = labelsOf(rows);
        const auto work = std::find_if(labels.begin(), labels.end(),
                                       [](const std::string& l) { return l.starts_with("Работа "); });
        EXPECT_EQ(std::vector<std::string>(labels.begin(), work), c.heat);
        EXPECT_NEAR(rows[std::size_t(work - labels.begin()) - 1].perFreshSteam, b->heatAdded, 1e-9);

        const auto heading = std::find(labels.begin(), labels.end(), study::kInsideFlows);
        const auto checks = std::find(labels.begin(), labels.end(), "Полезная работа / подведенная теплота");
        ASSERT_NE(checks, labels.end());
        if (c.inside.empty()) {
            EXPECT_EQ(heading, labels.end());
            continue;
        }
        ASSERT_NE(heading, labels.end());
        EXPECT_EQ(*(heading - 1), "Невязка баланса");
        EXPECT_EQ(std::vector<std::string>(heading + 1, checks), c.inside);
        EXPECT_EQ(study::balanceText(rows[std::size_t(heading - labels.begin())], 0, ","), "");

        // The separator's drain: its flow times what its enthalpy behind the
        // pump exceeds the condensate's.
        const auto point = [&](const char* name) {
            for (const tabl1::StatePoint& p : log.internal)
                if (p.name == name) return p;
            throw std::runtime_error(name);
        };
        const auto drain = std::find(labels.begin(), labels.end(), "Сепарат С в питательную воду, сверх конденсата");
        if (drain != labels.end()) {
            const tabl1::StatePoint pumped = point("После насоса С");
            EXPECT_NEAR(rows[std::size_t(drain - labels.begin())].perFreshSteam,
                        pumped.flow * (pumped.h - point("Конденсатор").h), 1e-9);
            EXPECT_GT(rows[std::size_t(drain - labels.begin())].perFreshSteam, 0);
        }
    }
}

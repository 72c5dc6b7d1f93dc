// One variant of a finished run computed again with an observer: the same
// inputs, the same result to the last bit, the same messages, and the state
// points of both passes.
#include "study/Study.h"

#include "properties/Errors.h"
#include "cycles/Schemes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One set of inputs for a study. freshSteam goes into the selection, changes replaces single field
// texts, and name serves only to label a failed check.
struct Sweep {
    const char* name;
    double freshSteam;
    study::FieldTexts changes;
};

// Dry saturated defaults, superheated steam, and losses with a low
// condenser pressure, so that every loss and switch reaches the variant.
const Sweep kSweeps[] = {
    {"defaults", 1.0, {}},
    {"superheated", 2.0, {{"T0", "560"}}},
    {"losses", 2.0, {{"T0", "300"}, {"dPspp", "6"}, {"dPspp2", "8"}, {"Pk", "0,005"},
                     {"KPDoiS", "0,8"}, {"KPDnas", "0,7"}}},
};

// Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 differ, while a NaN
// equals the same NaN. An empty value stays empty, so a missing result matches only another
// missing one.
std::optional<std::uint64_t> bits(const std::optional<double>& x) {
    if (!x) return std::nullopt;
    return std::bit_cast<std::uint64_t>(*x);
}

// The request inside outcome and the series in result come from the same run and are passed on
// together when a variant is computed again.
struct FinishedRun {
    study::StudyOutcome outcome;
    study::StudyResult result;
};

// Empty when the study throws or is rejected, so callers must test it before use: the full sweep
// skips such a case, the single-case tests assert.
std::optional<FinishedRun> finishedRun(int scheme, int argument, const Sweep& sweep) {
    study::StudyInput in;
    in.selection.Scheme = scheme;
    in.selection.Argument = argument;
    in.selection.FreshSteam = sweep.freshSteam;
    // Only the named fields are overwritten; the others keep what StudyInput starts with.
    for (const auto& [name, text] : sweep.changes) in.fields[name] = text;
    FinishedRun run;
    try {
        // The separator must match the sweep texts, which write 0.005 as "0,005".
        run.outcome = study::runStudy(in, ",", run.result);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (run.outcome.rejection) return std::nullopt;
    return run;
}

TEST(VariantCycle, ReproducesEveryKeptResultBitForBit) {
    int variants = 0;
    for (const Sweep& sweep : kSweeps) {
        for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
            for (int argument = 1; argument <= study::kArguments; ++argument) {
                const std::optional<FinishedRun> run = finishedRun(scheme, argument, sweep);
                // Skipping is silent, so the count at the end keeps the test from passing with few
                // or no variants compared.
                if (!run) continue;
                const study::StudyResult& r = run->result;
                // Variants count from 1 and v indexes the result series directly, so the last one
                // is Nvar itself.
                for (int v = 1; v <= run->outcome.request.Nvar; ++v) {
                    tabl1::StatePointLog log;
                    const tabl1::CycleResult again =
                        study::observeVariant(run->outcome.request, r, v, log);
                    const std::string where = std::string(sweep.name) + " scheme " +
                                              std::to_string(scheme) + " argument " +
                                              std::to_string(argument) + " variant " +
                                              std::to_string(v);
                    EXPECT_EQ(bits(again.KPDt), bits(r.KPDt[v])) << where;
                    EXPECT_EQ(bits(again.KPDi), bits(r.KPDi[v])) << where;
                    EXPECT_EQ(bits(again.YkVD), bits(r.YkVD[v])) << where;
                    EXPECT_EQ(bits(again.YkSD), bits(r.YkSD[v])) << where;
                    EXPECT_EQ(bits(again.YkND), bits(r.YkND[v])) << where;
                    // A pass has state points exactly when it yields its efficiency; this is
                    // checked in both directions.
                    EXPECT_EQ(log.thermal.empty(), !again.KPDt) << where;
                    EXPECT_EQ(log.internal.empty(), !again.KPDi) << where;
                    ++variants;
                }
            }
        }
    }
    // Most of the 3 × 9 × 8 studies finish; each has 15 variants.
    EXPECT_GT(variants, 150 * 15);
}

TEST(VariantCycle, InputsAreTheVariantsSeriesWithTheRequestsFixedValues) {
    // A copy, so that the shared table stays as it is.
    Sweep lossy = kSweeps[2];
    lossy.changes["Prasd2max"] = "1,9";  // below Pр = 2
    const std::optional<FinishedRun> run = finishedRun(5, 5, lossy);
    ASSERT_TRUE(run);
    const study::StudyRequest& q = run->outcome.request;
    const tabl1::CycleInputs in = study::variantInputs(q, run->result, 7);
    EXPECT_EQ(in.Prasd2, run->result.X[7]);
    // Fifteen variants make 14 steps from 0.1 to 1.9, and variant 7 lies six steps up: 0.1 + 6 ×
    // 0.12857 ≈ 0.8714. The comparison is exact, so regrouping this arithmetic could change the
    // last bit and fail the test.
    EXPECT_EQ(in.Prasd2, 0.1 + 6 * ((1.9 - 0.1) / 14));
    EXPECT_EQ(in.T0, 300);
    EXPECT_EQ(in.Pk, 0.005);
    EXPECT_EQ(in.dPspp2, 8);
    EXPECT_EQ(in.KPDoiS, 0.8);
    EXPECT_EQ(in.KPDnas, 0.7);
    EXPECT_EQ(in.FreshSteam, 2.0);
    // Neither the sweep nor finishedRun sets this value or the next, so both checks pin defaults.
    EXPECT_EQ(in.WetnessCoef, 1.2);
    EXPECT_EQ(in.PumpWork, 1.0);
}

// Superheated steam before the separator: the calculator shows its message
// and stops, as it did in the run; the thermal pass keeps its points.
TEST(VariantCycle, StoppedVariantShowsItsMessageAgain) {
    const std::optional<FinishedRun> run = finishedRun(4, 4, {"hot", 2.0, {{"T0", "600"}}});
    ASSERT_TRUE(run);
    std::vector<std::string> shown;
    tabl1::StatePointLog log;
    const tabl1::CycleResult r = study::observeVariant(
        run->outcome.request, run->result, 3, log,
        [&shown](const std::string& text) { shown.push_back(text); });
    // Exactly one message, and a fatal check because the next line reads shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Ошибка в задании Pразд. Перед сепаратором перегретый пар ");
    EXPECT_FALSE(r.KPDt);
    EXPECT_FALSE(r.KPDi);
    EXPECT_EQ(r.YkSD, 0.0);  // the IP cylinder it does not have
    EXPECT_TRUE(log.internal.empty());
}

TEST(VariantCycle, OnlyVariantsOfTheRunAndKnownSchemes) {
    const std::optional<FinishedRun> run = finishedRun(2, 4, kSweeps[0]);
    ASSERT_TRUE(run);
    // A copy, because the scheme is changed below while the run keeps its own request.
    study::StudyRequest q = run->outcome.request;
    tabl1::StatePointLog log;
    EXPECT_THROW(study::observeVariant(q, run->result, 0, log), std::out_of_range);
    EXPECT_THROW(study::observeVariant(q, run->result, q.Nvar + 1, log), std::out_of_range);
    // The upper bound is inclusive: Nvar is accepted, Nvar + 1 is not.
    EXPECT_NO_THROW(study::observeVariant(q, run->result, q.Nvar, log));
    // One past the last scheme. Variant 1 is valid, so only the scheme can cause the throw.
    q.Scheme = 10;
    EXPECT_THROW(study::observeVariant(q, run->result, 1, log), std::out_of_range);
}

}  // namespace

// The study run: reading order, range check, sweep, variant calls and the
// state it leaves behind, without any window.
#include "study/Study.h"

#include "properties/Errors.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// Starts from the defaults of StudyInput, so a test names just the fields it changes, as the text
// a user would type. Overrides are applied in order, so a name given twice keeps its last text.
// PumpWork and WetnessCoef stay at their defaults; tests that need other values set them on the
// returned input.
study::StudyInput makeInput(int scheme, int argument, double freshSteam,
                            const Overrides& overrides = {}) {
    study::StudyInput in;
    in.selection.Scheme = scheme;
    in.selection.Argument = argument;
    in.selection.FreshSteam = freshSteam;
    for (const auto& [name, text] : overrides) in.fields[name] = text;
    return in;
}

// The name of a field a rejection carries; "" for none.
std::string nameOf(const std::optional<study::Field>& f) {
    // Turning an empty optional into "" lets a test compare the name with a plain string, but it
    // also hides whether a field was set. Tests that care, as for the focus, check has_value()
    // first.
    return f ? std::string(study::shortName(*f)) : std::string();
}

// Seventeen significant digits are enough for any double to survive the trip through text. The
// limit cases depend on this: they use std::nextafter to get the closest double beside a limit,
// and a shorter text would round it back onto the limit.
std::string exact(double x) {  // a text that reads back as exactly x
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// Records what the run shows, in order.
struct Recorder : study::StudyObserver {
    // One list holds the kinds of call in the order they came, so a single comparison checks both
    // what was shown and when. The texts of calculator messages go to a list of their own, because
    // the event list marks just their place.
    std::vector<std::string> events;
    std::vector<std::string> messages;
    void selectEfficiencyColumns(int nvar) override {
        events.push_back("select " + std::to_string(nvar));
    }
    // No space is added after "title" because the title itself starts with one; the expected
    // "title Давление…" gets its space from there.
    void argumentTitle(const std::string& title) override { events.push_back("title" + title); }
    void inputsReady(const study::StudyResult&, int nvar) override {
        events.push_back("inputs " + std::to_string(nvar));
    }
    void calculatorMessage(const std::string& text) override {
        events.push_back("message");
        messages.push_back(text);
    }
    void resultsReady(const study::StudyResult&, int nvar) override {
        events.push_back("results " + std::to_string(nvar));
    }
};

// Stops a run that passed the range check before anything is computed.
struct PassedCheck {};
// The exception leaves runStudy through inputsReady, which is called once the checks have passed
// and the inputs of the variants are written. A test can therefore catch PassedCheck and still
// read the swept series from its result, without paying for the calculators.
struct StopAfterCheck : study::StudyObserver {
    void inputsReady(const study::StudyResult&, int) override { throw PassedCheck{}; }
};

// A result whose every entry holds `mark`, to see what a run rewrites.
study::StudyResult marked(double mark) {
    // Two loops are needed because the input series hold plain numbers and the output series hold
    // optionals, and a braced list of pointers must have a single type.
    study::StudyResult r;
    for (auto* s : {&r.X, &r.P0, &r.T0, &r.Pk, &r.Prasd, &r.Prasd2, &r.Tpp, &r.Tpp2, &r.Pq})
        s->fill(mark);
    for (auto* s : {&r.KPDt, &r.KPDi, &r.YkVD, &r.YkSD, &r.YkND, &r.KPDtR}) s->fill(mark);
    return r;
}

// Both ends are included, and variants count from 1. An output that has become empty counts as
// changed, since an empty optional is unequal to any number. If from is greater than to, nothing
// is compared and the answer is true. A NaN mark would not work, as NaN differs from itself.
bool untouched(const study::StudyResult& r, double mark, int from, int to) {
    for (int v = from; v <= to; ++v) {
        for (auto* s : {&r.X, &r.P0, &r.T0, &r.Pk, &r.Prasd, &r.Prasd2, &r.Tpp, &r.Tpp2, &r.Pq})
            if ((*s)[v] != mark) return false;
        for (auto* s : {&r.KPDt, &r.KPDi, &r.YkVD, &r.YkSD, &r.YkND, &r.KPDtR})
            if ((*s)[v] != mark) return false;
    }
    return true;
}

// --- the range check ------------------------------------------------------------

struct RangeCase {
    const char* name;
    int argument;
    double freshSteam;
    Overrides fields;
    const char* message;  // nullptr: the check passes
    // For a rejection, "" here and in emptyMin means that no field is to be emptied, and the
    // pointers must not be null because they are compared as strings. Cases that pass the check
    // leave them unread.
    const char* emptyMax;
    const char* emptyMin;
    // Here nullptr, not "", means that the rejection must carry no focus at all.
    const char* focus;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeCheckTable : public testing::TestWithParam<RangeCase> {};

// A run can end in two ways: it returns a rejection, or StopAfterCheck throws PassedCheck. Each
// branch also fails the test if the case expected the other ending, so a limit that moves by one
// double is noticed in either direction. The scheme is 1 throughout, as the range that is checked
// follows the argument.
TEST_P(RangeCheckTable, RejectsExactlyAtTheLimits) {
    const RangeCase& c = GetParam();
    study::StudyResult result = marked(7.0);
    StopAfterCheck observer;
    try {
        auto outcome =
            study::runStudy(makeInput(1, c.argument, c.freshSteam, c.fields), ",", result, observer);
        ASSERT_TRUE(outcome.rejection.has_value()) << "passed, expected " << c.message;
        ASSERT_NE(c.message, nullptr) << "rejected: " << outcome.rejection->message;
        EXPECT_EQ(outcome.rejection->message, c.message);
        EXPECT_EQ(nameOf(outcome.rejection->emptyMax), c.emptyMax);
        EXPECT_EQ(nameOf(outcome.rejection->emptyMin), c.emptyMin);
        if (c.focus) {
            ASSERT_TRUE(outcome.rejection->focus.has_value());
            EXPECT_EQ(nameOf(outcome.rejection->focus), c.focus);
        } else {
            EXPECT_FALSE(outcome.rejection->focus.has_value());
        }
        // A refused run must not have written a single variant, so the numbers of an earlier study
        // would still be whole.
        EXPECT_TRUE(untouched(result, 7.0, 1, study::kMaxVariants));
    } catch (const PassedCheck&) {
        EXPECT_EQ(c.message, nullptr) << "passed, expected " << c.message;
    }
}

// These texts are compared character by character, including the leading space, so they have to
// change together with the messages of the run.
const char* const kSwapped = " Перепутаны границы диапазона изменения аргумента";
const char* const kPo = " Неверено задан диапазон изменения Po";
const char* const kTo = " Неверено задан диапазон изменения To";
const char* const kPrasd = " Неверено задан диапазон изменения Pразд";
const char* const kPrasd2 = " Неверено задан диапазон изменения Pразд2";
const char* const kPq = " Неверено задан диапазон изменения Pq";

// The order check is strict: 8 to 7,99 is refused, while 7 to 7 passes. The swapped bounds in the
// pressure cases lie inside the other limits of their argument, so just the order can be the
// reason for refusal. PkEqual also shows that "0,05" and "0.05" read as the same number. Among the
// swapped cases, Po alone sets a focus.
INSTANTIATE_TEST_SUITE_P(
    SwappedBounds, RangeCheckTable,
    testing::Values(
        RangeCase{"Po", 1, 1, {{"P0min", "8"}, {"P0max", "7,99"}}, kSwapped, "P0max", "P0min", "P0min"},
        RangeCase{"PoEqual", 1, 1, {{"P0min", "7"}, {"P0max", "7"}}, nullptr, "", "", nullptr},
        RangeCase{"To", 2, 1, {{"T0min", "500,1"}, {"T0max", "500"}}, kSwapped, "T0max", "T0min", nullptr},
        RangeCase{"Pk", 3, 1, {{"Pkmin", "0,05"}, {"Pkmax", "0,04"}}, kSwapped, "Pkmax", "Pkmin", nullptr},
        RangeCase{"PkEqual", 3, 1, {{"Pkmin", "0,05"}, {"Pkmax", "0.05"}}, nullptr, "", "", nullptr},
        RangeCase{"Prasd", 4, 1, {{"PrasdMin", "3"}, {"PrasdMax", "2,5"}}, kSwapped, "PrasdMax", "PrasdMin", nullptr},
        RangeCase{"Prasd2", 5, 1, {{"Prasd2min", "1"}, {"Prasd2max", "0,5"}}, kSwapped, "Prasd2max", "Prasd2min", nullptr},
        RangeCase{"Tpp", 6, 1, {{"TppMin", "601"}, {"TppMax", "600"}}, kSwapped, "TppMax", "TppMin", nullptr},
        RangeCase{"Tpp2", 7, 1, {{"Tpp2min", "601"}, {"Tpp2max", "600"}}, kSwapped, "Tpp2max", "Tpp2min", nullptr},
        RangeCase{"Pq", 8, 1, {{"PqMin", "5"}, {"PqMax", "4"}}, kSwapped, "PqMax", "PqMin", nullptr},
        // Pк, Tпп and Tпп2 have no limits beyond the order of the bounds.
        RangeCase{"PkWide", 3, 1, {{"Pkmin", "0"}, {"Pkmax", "100"}}, nullptr, "", "", nullptr},
        RangeCase{"TppWide", 6, 2, {{"TppMin", "-50"}, {"TppMax", "5000"}}, nullptr, "", "", nullptr},
        RangeCase{"Tpp2Wide", 7, 2, {{"Tpp2min", "0"}, {"Tpp2max", "5000"}}, nullptr, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// With dry saturated steam the largest Po must be below 21.5 and the smallest above Pk, both
// strictly. The limit itself is refused, and the closest double on the allowed side passes. The
// bound a case does not name keeps its default.
INSTANTIATE_TEST_SUITE_P(
    PoDrySaturated, RangeCheckTable,
    testing::Values(
        RangeCase{"MaxAt21_5", 1, 1, {{"P0max", "21,5"}}, kPo, "P0max", "P0min", nullptr},
        RangeCase{"MaxAt21_49", 1, 1, {{"P0max", "21,49"}}, nullptr, "", "", nullptr},
        RangeCase{"MaxJustBelow21_5", 1, 1, {{"P0max", exact(std::nextafter(21.5, 0.0))}}, nullptr, "", "", nullptr},
        RangeCase{"MinAtPk", 1, 1, {{"P0min", "0,01"}, {"Pk", "0,01"}}, kPo, "P0max", "P0min", nullptr},
        RangeCase{"MinJustAbovePk", 1, 1, {{"P0min", exact(std::nextafter(0.01, 1.0))}}, nullptr, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// With superheated steam the upper limit is the saturation pressure at T0, and it applies just
// while T0 is below 373. From 373 on the lower limit lapses too: the last case keeps the default
// T0 of 400 and passes with P0min 0.005, although Pk is 0.01.
INSTANTIATE_TEST_SUITE_P(
    PoSuperheated, RangeCheckTable,
    testing::Values(
        RangeCase{"MaxAtPsOfT0", 1, 2, {{"T0", "300"}, {"P0max", exact(mirtel::PS_T(300))}}, kPo, "P0max", "P0min", nullptr},
        RangeCase{"MaxBelowPsOfT0", 1, 2, {{"T0", "300"}, {"P0max", exact(std::nextafter(mirtel::PS_T(300), 0.0))}}, nullptr, "", "", nullptr},
        RangeCase{"MinAtPk", 1, 2, {{"T0", "300"}, {"P0min", "0,01"}}, kPo, "P0max", "P0min", nullptr},
        RangeCase{"T0JustBelow373", 1, 2, {{"T0", "372,99"}, {"P0max", "22,1"}}, kPo, "P0max", "P0min", nullptr},
        RangeCase{"T0At373Unchecked", 1, 2, {{"T0", "373"}, {"P0max", "22,1"}}, nullptr, "", "", nullptr},
        RangeCase{"MinBelowPkAt400", 1, 2, {{"P0min", "0,005"}}, nullptr, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The lowest To must be strictly above the saturation temperature at P0, which is 6 by default.
// The rule needs superheated steam and a P0 below 21.5; at 21.5 exactly, or with dry saturated
// steam, even T0min 100 passes.
INSTANTIATE_TEST_SUITE_P(
    ToSuperheated, RangeCheckTable,
    testing::Values(
        RangeCase{"MinAtTsOfP0", 2, 2, {{"T0min", exact(mirtel::TS_P(6))}}, kTo, "T0max", "T0min", nullptr},
        RangeCase{"MinAboveTsOfP0", 2, 2, {{"T0min", exact(std::nextafter(mirtel::TS_P(6), 1000.0))}}, nullptr, "", "", nullptr},
        RangeCase{"P0JustBelow21_5", 2, 2, {{"P0", "21,49"}, {"T0min", "100"}}, kTo, "T0max", "T0min", nullptr},
        RangeCase{"P0At21_5Unchecked", 2, 2, {{"P0", "21,5"}, {"T0min", "100"}}, nullptr, "", "", nullptr},
        RangeCase{"DrySaturatedUnchecked", 2, 1, {{"T0min", "100"}}, nullptr, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits form a chain of strict inequalities: Pk < Prasd < P0, Pk < Prasd2 < Prasd and Prasd <
// Pq < P0. The defaults 0.01, 2 and 6 supply the fixed ends. Cases on the lower bound of Prasd2
// and Pq set the upper bound to an allowed value, so that just the lower one can be refused.
INSTANTIATE_TEST_SUITE_P(
    SeparationAndHeatingPressures, RangeCheckTable,
    testing::Values(
        RangeCase{"PrasdMaxAtP0", 4, 1, {{"PrasdMax", "6"}}, kPrasd, "PrasdMax", "PrasdMin", nullptr},
        RangeCase{"PrasdMaxBelowP0", 4, 1, {{"PrasdMax", exact(std::nextafter(6.0, 0.0))}}, nullptr, "", "", nullptr},
        RangeCase{"PrasdMinAtPk", 4, 1, {{"PrasdMin", "0,01"}}, kPrasd, "PrasdMax", "PrasdMin", nullptr},
        RangeCase{"PrasdMinAbovePk", 4, 1, {{"PrasdMin", exact(std::nextafter(0.01, 1.0))}}, nullptr, "", "", nullptr},
        RangeCase{"Prasd2MaxAtPrasd", 5, 1, {{"Prasd2max", "2"}}, kPrasd2, "Prasd2max", "Prasd2min", nullptr},
        RangeCase{"Prasd2MaxBelowPrasd", 5, 1, {{"Prasd2max", exact(std::nextafter(2.0, 0.0))}}, nullptr, "", "", nullptr},
        RangeCase{"Prasd2MinAtPk", 5, 1, {{"Prasd2max", "1"}, {"Prasd2min", "0,01"}}, kPrasd2, "Prasd2max", "Prasd2min", nullptr},
        RangeCase{"Prasd2MinAbovePk", 5, 1, {{"Prasd2max", "1"}, {"Prasd2min", exact(std::nextafter(0.01, 1.0))}}, nullptr, "", "", nullptr},
        RangeCase{"PqMaxAtP0", 8, 1, {{"PqMax", "6"}}, kPq, "PqMax", "PqMin", nullptr},
        RangeCase{"PqMaxBelowP0", 8, 1, {{"PqMax", exact(std::nextafter(6.0, 0.0))}}, nullptr, "", "", nullptr},
        RangeCase{"PqMinAtPrasd", 8, 1, {{"PqMax", "5"}, {"PqMin", "2"}}, kPq, "PqMax", "PqMin", nullptr},
        RangeCase{"PqMinAbovePrasd", 8, 1, {{"PqMax", "5"}, {"PqMin", exact(std::nextafter(2.0, 5.0))}}, nullptr, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- reading order and conversion failures ----------------------------------------

TEST(StudyRun, ConversionErrorStopsAtTheFieldAndWritesNothing) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
        std::vector<std::string> events;  // what was shown before the failure
    };
    // The events show two stages of reading. A bad Nvar or fixed field stops the run before
    // anything is shown, whereas a bad bound of the range is met after the columns were selected
    // and the title set. A decimal comma is valid in a real number but not in Nvar, and a second
    // comma is an error.
    const Case cases[] = {
        {"Nvar", "", "'' is not a valid integer value", {}},
        {"Nvar", "15,0", "'15,0' is not a valid integer value", {}},
        {"Pq", "", "'' is not a valid floating point value", {}},  // unused by the Rankine cycle
        {"KPDoiS", "8,5,1", "'8,5,1' is not a valid floating point value", {}},
        {"P0max", "", "'' is not a valid floating point value",
         {"select 15", "title Давление cвежего пара, МПа"}},
        {"P0min", "abc", "'abc' is not a valid floating point value",
         {"select 15", "title Давление cвежего пара, МПа"}},
    };
    for (const Case& c : cases) {
        study::StudyResult result = marked(7.0);
        Recorder rec;
        try {
            study::runStudy(makeInput(1, 1, 1, {{c.field, c.text}}), ",", result, rec);
            ADD_FAILURE() << c.field << " '" << c.text << "' was read";
        } catch (const study::ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.field;
        }
        EXPECT_EQ(rec.events, c.events) << c.field;
        EXPECT_TRUE(untouched(result, 7.0, 1, study::kMaxVariants)) << c.field;
    }
}

TEST(StudyRun, FixedFieldsAreReadBeforeTheRange) {
    // Both a fixed field and a range field are bad: the fixed one is named.
    study::StudyResult result;
    // Three fields are bad at once, so the text in the error tells which one was read first. The
    // observer is left out because what the run shows plays no part here.
    try {
        study::runStudy(makeInput(1, 1, 1, {{"Tpp2", "x"}, {"P0max", "y"}, {"KPDnas", "z"}}), ",",
                        result);
        ADD_FAILURE();
    } catch (const study::ConversionError& e) {
        // KPDnas comes before Tpp2 in the reading order.
        EXPECT_STREQ(e.what(), "'z' is not a valid floating point value");
    }
}

// The values 1 and 26 sit right outside the allowed range. A single variant could not be swept:
// the step divides by Nvar - 1, which would be zero. The refusal comes before the columns are
// selected, so no event is expected, and it names no field to empty or focus.
TEST(StudyRun, VariantCountOutsideTwoToTwentyFiveIsRefused) {
    for (const char* text : {"1", "0", "-3", "26", "100"}) {
        study::StudyResult result = marked(7.0);
        Recorder rec;
        auto outcome = study::runStudy(makeInput(1, 1, 1, {{"Nvar", text}}), ",", result, rec);
        ASSERT_TRUE(outcome.rejection.has_value()) << text;
        EXPECT_EQ(outcome.rejection->message, "  Ошибка в поле Nвар");
        EXPECT_EQ(nameOf(outcome.rejection->emptyMax), "");
        EXPECT_EQ(nameOf(outcome.rejection->emptyMin), "");
        EXPECT_FALSE(outcome.rejection->focus.has_value());
        EXPECT_TRUE(rec.events.empty()) << text;
        EXPECT_TRUE(untouched(result, 7.0, 1, study::kMaxVariants)) << text;
    }
}

TEST(StudyRun, RejectionComesAfterSelectionAndTitle) {
    study::StudyResult result = marked(7.0);
    Recorder rec;
    // The 700 typed as the lower bound exceeds the default TppMax, and order is the one rule for
    // Tpp, so this is a swapped range. It is refused even though scheme 1 has no reheat, because
    // the check follows the argument.
    auto outcome = study::runStudy(makeInput(1, 6, 1, {{"TppMin", "700"}}), ",", result, rec);
    ASSERT_TRUE(outcome.rejection.has_value());
    EXPECT_EQ(nameOf(outcome.rejection->emptyMax), "TppMax");
    EXPECT_EQ(nameOf(outcome.rejection->emptyMin), "TppMin");
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"select 15", "title Температура промперегрева ПП1, С"}));
    EXPECT_TRUE(untouched(result, 7.0, 1, study::kMaxVariants));
}

// --- sense checks of the efficiencies and losses --------------------------------------

// Only the fields the scheme's calculator takes are checked (KPDnas only
// with pump work counted), in the window's order; the first failing one is
// a rejection that empties nothing and puts the focus on it.
TEST(StudyRun, ImpossibleEfficienciesAndLossesAreRejected) {
    // There are three kinds of limit: an efficiency must be above 0 and at most 1, a loss at least
    // 0 and below 100, and a temperature difference not negative.
    const char* const kW = "Значение КПДoi(вд) должно быть больше 0 и не больше 1";
    const char* const kS = "Значение КПДoi(сд) должно быть больше 0 и не больше 1";
    const char* const kN = "Значение КПДoi(нд) должно быть больше 0 и не больше 1";
    const char* const kNas = "Значение КПДнас должно быть больше 0 и не больше 1";
    const char* const kLoss = "Значение dPспп должно быть не меньше 0 и меньше 100";
    const char* const kLoss2 = "Значение dPспп2 должно быть не меньше 0 и меньше 100";
    const char* const kDiff = "Значение dTспп не может быть отрицательным";
    const char* const kDiff2 = "Значение dTспп2 не может быть отрицательным";
    struct Case {
        int scheme;
        double pumpWork;
        Overrides fields;
        const char* message;  // nullptr: the run goes on
        const char* focus;
    };
    // Passing cases matter as much as refusals: they put impossible values into fields the scheme
    // does not take. Scheme 1 ignores KPDoiS "0" and dPspp "-1", while scheme 3 refuses the same
    // KPDoiS and scheme 4 the same dPspp. Where several fields are bad, the expected focus fixes
    // the order of the checks.
    const Case cases[] = {
        {1, 1, {{"KPDoiW", "1,5"}}, kW, "KPDoiW"},
        {1, 1, {{"KPDoiW", "85"}}, kW, "KPDoiW"},  // typed as per cent
        {1, 1, {{"KPDoiW", "0"}}, kW, "KPDoiW"},
        {1, 1, {{"KPDoiW", "1"}}, nullptr, nullptr},
        {1, 1, {{"KPDoiS", "0"}, {"KPDoiN", "2"}, {"dPspp", "-1"}, {"dTspp", "-1"}}, nullptr, nullptr},
        {3, 1, {{"KPDoiS", "0"}}, kS, "KPDoiS"},
        {2, 1, {{"KPDoiN", "-0,1"}}, kN, "KPDoiN"},
        {2, 1, {{"KPDoiS", "7"}, {"dPspp2", "100"}, {"dTspp", "-1"}}, nullptr, nullptr},
        {1, 1, {{"KPDnas", "0"}}, kNas, "KPDnas"},
        {1, 0, {{"KPDnas", "0"}}, nullptr, nullptr},  // no pump work, no pump
        {2, 1, {{"dPspp", "100"}}, kLoss, "dPspp"},
        {4, 1, {{"dPspp", "-1"}}, kLoss, "dPspp"},
        {4, 1, {{"dPspp", "99,9"}}, nullptr, nullptr},
        {5, 1, {{"dPspp2", "-0,5"}}, kLoss2, "dPspp2"},
        {6, 1, {{"dTspp", "-1"}}, kDiff, "dTspp"},
        {8, 1, {{"dTspp", "0"}, {"dTspp2", "-1"}}, nullptr, nullptr},
        {7, 1, {{"dTspp2", "-1"}}, kDiff2, "dTspp2"},
        // The window's order: the cylinders, the losses, KPDnas last.
        {9, 1, {{"KPDnas", "2"}, {"dTspp2", "-1"}, {"KPDoiN", "0"}}, kN, "KPDoiN"},
        {9, 1, {{"KPDnas", "2"}, {"dTspp2", "-1"}}, kDiff2, "dTspp2"},
        // Before the range check: swapped Po bounds are not reported.
        {1, 1, {{"KPDoiW", "2"}, {"P0min", "9"}}, kW, "KPDoiW"},
    };
    for (const Case& c : cases) {
        study::StudyInput input = makeInput(c.scheme, 1, 1, c.fields);
        input.selection.PumpWork = c.pumpWork;
        // The label is built from the first override, so every row must have at least one.
        const std::string name = "scheme " + std::to_string(c.scheme) + ", " + c.fields[0].first +
                                 " " + c.fields[0].second;
        study::StudyResult result = marked(7.0);
        if (!c.message) {
            // Reaching inputsReady means the values got past the sense check and the range check
            // of Po as well, since PassedCheck is thrown after both.
            StopAfterCheck stop;
            EXPECT_THROW(study::runStudy(input, ",", result, stop), PassedCheck) << name;
            continue;
        }
        Recorder rec;
        auto outcome = study::runStudy(input, ",", result, rec);
        ASSERT_TRUE(outcome.rejection.has_value()) << name;
        EXPECT_EQ(outcome.rejection->message, c.message) << name;
        EXPECT_EQ(nameOf(outcome.rejection->emptyMax), "") << name;
        EXPECT_EQ(nameOf(outcome.rejection->emptyMin), "") << name;
        ASSERT_TRUE(outcome.rejection->focus.has_value()) << name;
        EXPECT_EQ(nameOf(outcome.rejection->focus), c.focus) << name;
        // The sense check runs once the columns and title are already shown, unlike the check of
        // Nvar, which is made before them.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"select 15",
                                                        "title Давление cвежего пара, МПа"}))
            << name;
        EXPECT_TRUE(untouched(result, 7.0, 1, study::kMaxVariants)) << name;
    }
}

// Together with the tests above, this fixes the order of a run: the limits of Nvar, column
// selection and title, the two bounds of the range, the sense check, the range check, and then the
// writing of the inputs. Moving a step changes which of several mistakes the user is told about.
TEST(StudyRun, SenseCheckComesAfterEveryConversionAndTheVariantCount) {
    study::StudyResult result;
    EXPECT_THROW(study::runStudy(makeInput(1, 1, 1, {{"KPDoiW", "2"}, {"P0min", "x"}}), ",", result),
                 study::ConversionError);
    EXPECT_THROW(study::runStudy(makeInput(1, 8, 1, {{"KPDoiW", "2"}, {"PqMax", ""}}), ",", result),
                 study::ConversionError);
    auto outcome = study::runStudy(makeInput(1, 1, 1, {{"KPDoiW", "2"}, {"Nvar", "1"}}), ",", result);
    ASSERT_TRUE(outcome.rejection.has_value());
    EXPECT_EQ(outcome.rejection->message, "  Ошибка в поле Nвар");
}

// --- the sweep ----------------------------------------------------------------------

TEST(StudySweep, BothEndsIncludedAndTheRestUntouched) {
    struct Case {
        const char* nvar;
        const char* min;
        const char* max;
    };
    // The rows cover the default count, both ends of the allowed count, and a range of zero width,
    // where the step is 0 and each variant gets 7.
    for (const Case& c : {Case{"15", "6", "8"}, Case{"2", "6", "8"}, Case{"25", "6,5", "7,3"},
                          Case{"7", "7", "7"}}) {
        study::StudyResult result = marked(-1.0);
        StopAfterCheck stop;
        EXPECT_THROW(study::runStudy(makeInput(1, 1, 1, {{"Nvar", c.nvar}, {"P0min", c.min},
                                                         {"P0max", c.max}}),
                                     ",", result, stop),
                     PassedCheck);
        const int n = std::stoi(c.nvar);
        // The bounds go through the same reader as the run's own fields, so the exact comparisons
        // below start from identical doubles.
        const double lo = study::readReal(c.min, ","), hi = study::readReal(c.max, ",");
        const double step = (hi - lo) / (n - 1);
        EXPECT_EQ(result.X[1], lo);
        // The last point gets a tolerance because (n - 1) * step can differ from hi - lo in the
        // last bits. The first point adds zero steps and must be exact.
        EXPECT_NEAR(result.X[n], hi, 1e-12 * hi);
        for (int v = 1; v <= n; ++v) {
            // Exact equality ties the run to this formula. Adding the step again and again would
            // gather rounding errors and fail here, even though the values would look the same
            // when displayed.
            EXPECT_EQ(result.X[v], lo + (v - 1) * step) << v;
            EXPECT_EQ(result.P0[v], result.X[v]) << v;
            EXPECT_EQ(result.T0[v], 400.0);
            EXPECT_EQ(result.Pq[v], 4.497);
        }
        EXPECT_TRUE(untouched(result, -1.0, n + 1, study::kMaxVariants)) << c.nvar;
    }
}

TEST(StudySweep, TheArgumentReplacesItsOwnSeriesOnly) {
    // Ranges that pass the check for each argument in turn.
    const Overrides fields = {{"Prasd2max", "1"}, {"PqMax", "5"}};
    for (int argument = 1; argument <= study::kArguments; ++argument) {
        study::StudyResult result;
        StopAfterCheck stop;
        EXPECT_THROW(study::runStudy(makeInput(1, argument, 1, fields), ",", result, stop),
                     PassedCheck);
        // The order follows the argument codes, so series k - 1 belongs to argument k, and the
        // table of fixed values below uses the same order. The static_assert stops the build if an
        // argument is added without its series.
        const study::StudyResult::Series* series[] = {&result.P0,    &result.T0,
                                                      &result.Pk,    &result.Prasd,
                                                      &result.Prasd2, &result.Tpp,
                                                      &result.Tpp2,  &result.Pq};
        // These are the default fixed fields of StudyInput, so changing a default means changing
        // this row. The two overrides above depend on them: Prasd2max 1 has to stay below Prasd 2,
        // and PqMax 5 below P0 6.
        const double fixed[] = {6, 400, 0.01, 2, 0.2, 450, 450, 4.497};
        static_assert(std::size(series) == study::kArguments);
        for (int k = 1; k <= study::kArguments; ++k)
            for (int v = 1; v <= 15; ++v)
                EXPECT_EQ((*series[k - 1])[v], k == argument ? result.X[v] : fixed[k - 1])
                    << "argument " << argument << " series " << k << " variant " << v;
        // A range of zero width would make X constant, and the comparison above could then pass
        // without showing that the argument was swept.
        EXPECT_NE(result.X[1], result.X[15]) << argument;
    }
}

// --- whole runs ----------------------------------------------------------------------

TEST(StudyRun, DefaultRankineStudy) {
    study::StudyResult result = marked(7.0);
    Recorder rec;
    auto outcome = study::runStudy(study::StudyInput{}, ",", result, rec);
    ASSERT_FALSE(outcome.rejection.has_value());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"select 15",
                                                    "title Давление cвежего пара, МПа",
                                                    "inputs 15", "results 15"}));
    for (int v = 1; v <= 15; ++v) {
        // The efficiencies are optionals and are dereferenced below, so the loop must stop here if
        // one is empty.
        ASSERT_TRUE(result.KPDt[v] && result.KPDi[v] && result.YkVD[v]) << v;
        EXPECT_EQ(result.KPDtR[v], result.KPDt[v]) << v;  // the same call twice
        // A saturated Rankine cycle at 6–8 MPa and 0.01 MPa: about 36–38 %.
        EXPECT_GT(*result.KPDt[v], 0.34);
        EXPECT_LT(*result.KPDt[v], 0.40);
        EXPECT_LT(*result.KPDi[v], *result.KPDt[v]);
        if (v > 1) {
            EXPECT_GT(*result.KPDt[v], *result.KPDt[v - 1]);  // rises with Po
        }
        // The Rankine cycle has no cylinders for these two columns, and their zero is shown as a
        // number. A value that was not computed gives an empty text instead, as the separator test
        // checks.
        EXPECT_EQ(study::cellText(result, 12, v, ","), "0,000");
        EXPECT_EQ(study::cellText(result, 13, v, ","), "0,000");
    }
    EXPECT_EQ(study::cellText(result, 1, 1, ","), "6,00");
    // Fifteen variants from 6 to 8 give a step of 2/14, so the eighth lies at 6 + 7 * 2/14 = 7.
    // Column 1 shows two decimals and column 3 four.
    EXPECT_EQ(study::cellText(result, 1, 8, ","), "7,00");
    EXPECT_EQ(study::cellText(result, 1, 15, ","), "8,00");
    EXPECT_EQ(study::cellText(result, 3, 4, ","), "0,0100");
    EXPECT_TRUE(untouched(result, 7.0, 16, study::kMaxVariants));
}

// Dry saturated inlets (fresh steam, the steam behind a separator) lie on
// the saturation line, where the crossing-pressure fit alone cannot tell the
// two wetness rules apart; its error used to make KPDi jump by up to 2.5
// points between neighbouring variants while KPDt ran smoothly. The ratio of
// the two efficiencies now changes its direction at most once over a sweep.
TEST(StudyRun, DrySaturatedInlets_InternalEfficiencyFollowsTheThermalOneSmoothly) {
    struct Case {
        const char* name;
        int scheme, argument;
        Overrides fields;
    };
    const Case cases[] = {
        {"Rankine, Po 6…8", 1, 1, {}},
        {"Rankine, Po 1…21", 1, 1, {{"P0min", "1"}, {"P0max", "21"}}},
        {"separator, Pр 2…4", 4, 4, {}},
        {"two separators, Pр2 0,1…1,9", 5, 5, {{"Prasd2max", "1,9"}}},
    };
    for (const Case& c : cases) {
        study::StudyResult result;
        auto outcome = study::runStudy(makeInput(c.scheme, c.argument, 1, c.fields), ",", result);
        ASSERT_FALSE(outcome.rejection.has_value()) << c.name;
        std::vector<double> ratio;
        for (int v = 1; v <= 15; ++v) {
            ASSERT_TRUE(result.KPDt[v] && result.KPDi[v]) << c.name << ", variant " << v;
            ratio.push_back(*result.KPDi[v] / *result.KPDt[v]);
        }
        // Counts how often the ratio switches between falling and not falling, by comparing
        // neighbouring differences. For 0.80, 0.81, 0.80 that is one turn, and a zigzag adds one
        // at each step. Equal neighbours count as not falling. The loop starts at 2 because each
        // comparison needs three points.
        int turns = 0;
        for (std::size_t v = 2; v < ratio.size(); ++v)
            if ((ratio[v] < ratio[v - 1]) != (ratio[v - 1] < ratio[v - 2])) ++turns;
        EXPECT_LE(turns, 1) << c.name;
    }
}

TEST(StudyRun, RankineComparisonIsTheSameForArgumentsBeyondTheFreshSteam) {
    struct Case {
        int scheme, argument;
        Overrides fields;
    };
    // The comparison cycle depends on Po, To and Pk, that is arguments 1 to 3. Each row sweeps one
    // of the arguments 4 to 8, so those three stay fixed and the results must agree to the last
    // bit.
    const Case cases[] = {{4, 4, {}}, {5, 5, {{"Prasd2max", "1"}}}, {2, 6, {}},
                          {3, 7, {}}, {7, 8, {{"PqMax", "5,9"}}}};
    for (const Case& c : cases) {
        study::StudyResult result;
        auto outcome = study::runStudy(makeInput(c.scheme, c.argument, 1, c.fields), ",", result);
        ASSERT_FALSE(outcome.rejection.has_value()) << c.argument;
        // Without this check the loop could pass with nothing computed, because two empty
        // optionals compare equal.
        ASSERT_TRUE(result.KPDtR[1].has_value());
        for (int v = 2; v <= 15; ++v) EXPECT_EQ(result.KPDtR[v], result.KPDtR[1]) << c.argument;
    }
}

TEST(StudyRun, SchemesWithoutAnIPCylinderShowZeroThere) {
    // The same result object serves every run on purpose: if a scheme left column 12 alone, the
    // value from scheme 5 would still be there and the comparison would fail.
    study::StudyResult result;
    // First a scheme with an IP cylinder, then one without: column 12 is "0,000".
    ASSERT_FALSE(study::runStudy(makeInput(5, 4, 1), ",", result).rejection);
    EXPECT_NE(study::cellText(result, 12, 1, ","), "0,000");
    for (int scheme : {1, 2, 4, 6, 7, 8}) {
        Overrides fields = scheme == 7 ? Overrides{{"PqMax", "5,9"}} : Overrides{};
        ASSERT_FALSE(study::runStudy(makeInput(scheme, 1, 1, fields), ",", result).rejection);
        for (int v = 1; v <= 15; ++v)
            EXPECT_EQ(study::cellText(result, 12, v, ","), "0,000") << scheme << " " << v;
    }
}

TEST(StudyRun, SeparatorStopLeavesTheOutputsNotComputed) {
    // Superheated fresh steam at 600 °C is still superheated at 2–4 MPa after
    // the HP cylinder: every variant stops at the separator in its thermal pass.
    study::StudyResult result;
    Recorder rec;
    auto outcome =
        study::runStudy(makeInput(4, 4, 2, {{"T0", "600"}}), ",", result, rec);
    ASSERT_FALSE(outcome.rejection.has_value());
    // One message per variant, not two: once the thermal pass has stopped at the separator, the
    // variant reports nothing more.
    ASSERT_EQ(rec.messages.size(), 15u);
    for (const auto& m : rec.messages)
        EXPECT_EQ(m, "Ошибка в задании Pразд. Перед сепаратором перегретый пар ");
    for (int v = 1; v <= 15; ++v) {
        EXPECT_FALSE(result.KPDt[v] || result.KPDi[v] || result.YkVD[v] || result.YkND[v]) << v;
        EXPECT_EQ(result.YkSD[v], 0.0);  // the scheme has no IP cylinder
        // The comparison cycle has no separator, so the stop does not affect it.
        EXPECT_TRUE(result.KPDtR[v].has_value());
        for (int col : {9, 10, 11, 13}) EXPECT_EQ(study::cellText(result, col, v, ","), "") << col;
        EXPECT_EQ(study::cellText(result, 12, v, ","), "0,000");
    }
    // Variants that stop are not a rejection: the run carries on to the end and still announces
    // its results.
    EXPECT_EQ(rec.events.back(), "results 15");
}

TEST(StudyRun, SteamReheatAboveTheCriticalRangeComputesNothingSilently) {
    // Scheme 8 with Po swept across 22.08 MPa at 600 °C (no check from 373 °C on).
    study::StudyResult result;
    Recorder rec;
    auto outcome = study::runStudy(
        makeInput(8, 1, 2, {{"T0", "600"}, {"P0min", "20"}, {"P0max", "24,2"}, {"Nvar", "15"},
                            {"PrasdMin", "2"}}),
        ",", result, rec);
    ASSERT_FALSE(outcome.rejection.has_value());
    EXPECT_TRUE(rec.messages.empty());
    for (int v = 1; v <= 15; ++v) {
        // The step is 4.2/14 = 0.3, so variant 7 lies at 21.8 and variant 8 at 22.1. The first
        // seven must be computed and the other eight left empty, while the Rankine comparison
        // exists for all fifteen.
        const bool above = result.P0[v] > 22.08;
        EXPECT_EQ(result.KPDt[v].has_value(), !above) << result.P0[v];
        EXPECT_EQ(result.YkND[v].has_value(), !above) << result.P0[v];
        EXPECT_TRUE(result.KPDtR[v].has_value());
    }
}

TEST(StudyRun, PropertyFailureMidRunKeepsTheEarlierVariants) {
    // Superheated steam at 600 °C, Po from 6 to 146 MPa in steps of 10: the
    // variant at 106 MPa lies beyond the range of the property unit.
    study::StudyResult result = marked(7.0);
    Recorder rec;
    EXPECT_THROW(study::runStudy(makeInput(1, 1, 2, {{"T0", "600"}, {"P0min", "6"}, {"P0max", "146"}}), ",",
                                 result, rec),
                 mirtel::PropertyError);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"select 15",
                                                    "title Давление cвежего пара, МПа",
                                                    "inputs 15"}));
    // The inputs of every variant are written before the first calculator call, so they are
    // complete even past the failing one. The step is 140/14 = 10 exactly, which allows the
    // comparison without a tolerance.
    for (int v = 1; v <= 15; ++v) EXPECT_EQ(result.P0[v], 6.0 + (v - 1) * 10.0);  // all inputs
    // Variant 11 is the one at 106 MPa, so ten variants are finished when the exception leaves the
    // run. The outputs from 11 on keep their mark, and no "results" event is sent.
    for (int v = 1; v <= 10; ++v) EXPECT_NE(result.KPDt[v], 7.0) << v;            // computed
    EXPECT_TRUE(untouched(result, 7.0, 16, study::kMaxVariants));
    for (int v = 11; v <= 15; ++v) EXPECT_EQ(result.KPDt[v], 7.0) << v;  // not reached
}

TEST(StudyRun, ArithmeticFaultInTheRangeCheckStopsTheRun) {
    // To with superheated steam asks for ts(P0); a negative P0 makes that an
    // invalid operation, which stops the run before anything is written.
    study::StudyResult result = marked(7.0);
    try {
        // In ordinary floating-point arithmetic an invalid operation quietly gives NaN, and
        // comparisons with NaN are false, so a plain limit test could let it through. The run must
        // report the fault as an exception instead.
        study::runStudy(makeInput(1, 2, 2, {{"P0", "-1"}}), ",", result);
        ADD_FAILURE() << "no fault reported";
    } catch (const mirtel::ArithmeticError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    EXPECT_TRUE(untouched(result, 7.0, 1, study::kMaxVariants));
}

TEST(StudyRun, WetnessAndPumpSwitchesReachTheCalculators) {
    // Each variation differs from the base in one switch, so a difference in the results can come
    // from that switch alone.
    study::StudyResult base, noWet, noPump;
    study::runStudy(makeInput(1, 1, 1), ",", base);
    auto in = makeInput(1, 1, 1);
    in.selection.WetnessCoef = 0.0;
    study::runStudy(in, ",", noWet);
    in = makeInput(1, 1, 1);
    in.selection.PumpWork = 0.0;
    study::runStudy(in, ",", noPump);
    for (int v = 1; v <= 15; ++v) {
        // The thermal efficiency must match exactly, not roughly: the wetness coefficient has no
        // part in the ideal pass, so both runs do the same arithmetic.
        EXPECT_EQ(noWet.KPDt[v], base.KPDt[v]);     // the ideal cycle ignores wetness loss
        EXPECT_GT(*noWet.KPDi[v], *base.KPDi[v]);   // no wetness loss: more work
        EXPECT_GT(*noPump.KPDt[v], *base.KPDt[v]);  // no pump work taken off
    }
}

TEST(StudyRun, CalculatorMessagesKeepTheFloatingPointFlagsOfTheVariant) {
    // A message hook that does arithmetic raising flags must not fail the run.
    struct Noisy : study::StudyObserver {
        int count = 0;
        void calculatorMessage(const std::string&) override {
            // The volatile variables force the division to happen while the program runs. A
            // compiler could otherwise work it out in advance or drop it, no flag would be raised,
            // and the test would prove nothing.
            volatile double zero = 0.0;
            volatile double r = 1.0 / zero;  // raises the division-by-zero flag
            (void)r;
            ++count;
        }
    } noisy;
    study::StudyResult result;
    // These are the inputs of the separator stop, which send one message per variant. The hook
    // runs in the middle of a variant on the same thread, so it shares the floating-point flags
    // with the calculator. The run must not mistake a flag raised by the hook for a fault in its
    // own arithmetic.
    auto outcome = study::runStudy(makeInput(4, 4, 2, {{"T0", "600"}}), ",", result, noisy);
    EXPECT_FALSE(outcome.rejection.has_value());
    EXPECT_EQ(noisy.count, 15);
}

}  // namespace

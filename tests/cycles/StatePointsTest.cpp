// The states a calculator passes through, as an observer sees them: they
// change nothing, they close the cycle's balances, and the separators and
// reheaters put their steam where the scheme says.
#include "CycleTesting.h"
#include "cycles/Schemes.h"

#include <bit>
#include <cfenv>
#include <map>

namespace cycles_test {
namespace {

using tabl1::PassKind;
using tabl1::StatePoint;
using tabl1::StatePointLog;
using mirtel::TS_P;

// --- watching changes nothing ------------------------------------------

// Everything a call leaves behind: the result's bits, what it showed, the
// property unit's warnings, how it failed, and the floating-point faults a
// study would test afterwards.
struct Outcome {
    // Raw bits, not doubles, so that 0.0 and -0.0 count as different and equal NaNs as the same.
    // Slots follow KPDt, KPDi, YkVD, YkSD, YkND; an empty slot means the result held no value
    // there.
    std::array<std::optional<std::uint64_t>, 5> bits;
    std::vector<std::string> shown;
    std::vector<std::string> warnings;
    std::string failure;
    // Mask of FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW bits raised during the call; 0 when none
    // was.
    int faults = 0;

    // Memberwise, so a field added to Outcome is compared without further work.
    bool operator==(const Outcome&) const = default;
};

// Runs a scheme once and gathers what it left behind. A null observer takes the plain calculator,
// any other the observed one, so two calls with the same inputs compare the two entry points.
Outcome callOnce(int scheme, const CycleInputs& in, tabl1::CycleObserver* observer) {
    Outcome o;
    Shown shown;
    // Holds a reference to o, so it has to be declared after o and be gone before o is.
    const mirtel::ScopedWarningSink warnings(
        [&o](const std::string& text) { o.warnings.push_back(text); });
    // Both calls of a comparison begin from the same handed-in result, so a field one of them
    // writes and the other leaves alone can show up as a difference.
    CycleResult r = handedIn();
    // The flags are sticky: without clearing them here, a fault from an earlier call would be
    // charged to this one.
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        if (observer) {
            tabl1::observedCalculatorFor(scheme)(in, r, shown.sink(), observer);
        } else {
            tabl1::calculatorFor(scheme)(in, r, shown.sink());
        }
    } catch (const std::exception& e) {
        // A throw is an outcome to compare, not a test failure. The fields written before it stay
        // in r and are still read below.
        o.failure = e.what();
    }
    // Inexact and underflow are left out; rounding raises inexact in almost any calculation, so it
    // would tell nothing.
    o.faults = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::optional<double>* fields[] = {&r.KPDt, &r.KPDi, &r.YkVD, &r.YkSD, &r.YkND};
    // The order of the fields array fixes the slots of bits; an empty optional leaves its slot
    // empty.
    for (std::size_t i = 0; i < 5; ++i)
        if (*fields[i]) o.bits[i] = std::bit_cast<std::uint64_t>(**fields[i]);
    o.shown = shown.texts;
    return o;
}

// One input and the range it is varied over. The pointer to member lets a single loop set
// whichever field is under study.
struct Argument {
    double CycleInputs::*field;
    double min, max;
};

// The eight arguments with the window's default ranges.
const Argument kArguments[] = {
    {&CycleInputs::P0, 6, 8},        {&CycleInputs::T0, 450, 600},
    {&CycleInputs::Pk, 0.01, 0.09},  {&CycleInputs::Prasd, 2, 4},
    {&CycleInputs::Prasd2, 0.1, 2},  {&CycleInputs::Tpp, 450, 600},
    {&CycleInputs::Tpp2, 450, 600},  {&CycleInputs::Pq, 4, 6},
};

// Starting points of the studies: the defaults, superheated steam (where
// separators meet superheated steam and stop), losses, both switches off, a
// high pressure, and a runaway bleed iteration.
const Case kStudyBases[] = {
    {"defaults", defaults()},
    {"superheated", with({{&CycleInputs::FreshSteam, 2}})},
    {"losses", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290},
                     {&CycleInputs::dPspp, 6}, {&CycleInputs::dPspp2, 8}})},
    {"switches_off", with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::WetnessCoef, 0}})},
    {"high_pressure", with({{&CycleInputs::P0, 21}, {&CycleInputs::KPDoiS, 0.8}})},
    {"runaway_bleed", with({{&CycleInputs::WetnessCoef, 0}, {&CycleInputs::KPDoiW, 29.85}})},
};

// Varies one argument at a time from each starting point, and runs every variant twice, unwatched
// and then watched, with the same inputs.
TEST(StatePoints, WatchingChangesNoBitOfAnyStudy) {
    int variants = 0, observedPoints = 0;
    for (const Case& base : kStudyBases) {
        for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
            for (const Argument& arg : kArguments) {
                // Fifteen variants have fourteen gaps, so both ends of the range are included: P0
                // from 6 to 8 moves by 2/14, about 0.143, and v = 14 gives 8.
                const double step = (arg.max - arg.min) / 14;
                for (int v = 0; v < 15; ++v) {
                    CycleInputs in = base.in;
                    // Replaces the starting point's own value: in the P0 study the high_pressure
                    // base loses its 21 and runs from 6 to 8, while its studies of the other
                    // arguments keep 21.
                    in.*arg.field = arg.min + v * step;
                    StatePointLog log;
                    const Outcome plain = callOnce(scheme, in, nullptr);
                    const Outcome watched = callOnce(scheme, in, &log);
                    // ASSERT, so that the first difference ends the test instead of repeating
                    // itself through thousands of variants.
                    ASSERT_EQ(plain, watched) << base.name << " scheme " << scheme << " variant " << v;
                    observedPoints += static_cast<int>(log.thermal.size() + log.internal.size());
                    ++variants;
                }
            }
        }
    }
    // 6480 variants: starting points, schemes, arguments, steps. The count has to be changed along
    // with any of these tables.
    EXPECT_EQ(variants, 6 * 9 * 8 * 15);
    // Guards against a hollow pass: if the observer were told nothing, the outcomes would still
    // agree. Stopped passes add no points, hence an average over all variants rather than a
    // minimum for each.
    EXPECT_GT(observedPoints, variants * 10);
}

// --- the points close the balances ---------------------------------------

using Points = std::map<std::string, StatePoint>;

// Indexes a pass by point name. The map would silently keep the first of two points with one name,
// so a refused insertion is reported as a failure.
Points byName(const std::vector<StatePoint>& list) {
    Points points;
    for (const StatePoint& p : list) {
        EXPECT_TRUE(points.emplace(p.name, p).second) << "twice: " << p.name;
    }
    return points;
}

using Link = std::pair<const char*, const char*>;

// How the named points join: turbine sections (inlet, exit), pumps (from,
// to) and gas reheaters (before, after). A section or pump carries the flow
// of its exit point.
struct Topology {
    // The initialisers in kTopology are positional, so this order matters.
    std::vector<Link> sections, pumps, gasReheats;
};

// Names must match the logged ones letter for letter, since they are the keys by which the
// balances look points up.
const Link kHP{"Свежий пар", "Выход ЦВД"};
// With a bleed the cylinder is split in two at the chamber, because the flow after it is smaller
// than the flow before it; schemes 7 and 9 use this pair in place of kHP.
const Link kHP1{"Свежий пар", "Камера отбора"};
const Link kHP2{"Камера отбора", "Выход ЦВД"};
const Link kIP{"Вход ЦСД", "Выход ЦСД"};
const Link kLP{"Вход ЦНД", "Выход ЦНД"};
const Link kCondensatePump{"Конденсатор", "После насоса"};

// Keyed by scheme number. Steam reheaters are not listed: their heat comes from steam the boiler
// has already heated, so counting it would add the same heat twice. Only the gas reheats of
// schemes 2 and 3 bring in heat from outside.
const std::map<int, Topology> kTopology{
    {1, {{{"Свежий пар", "Выход турбины"}}, {kCondensatePump}, {}}},
    {2, {{kHP, kLP}, {kCondensatePump}, {{"Выход ЦВД", "После ПП"}}}},
    {3, {{kHP, kIP, kLP}, {kCondensatePump}, {{"Выход ЦВД", "После ПП1"}, {"Выход ЦСД", "После ПП2"}}}},
    {4, {{kHP, kLP}, {kCondensatePump, {"Сепарат С", "После насоса С"}}, {}}},
    {5, {{kHP, kIP, kLP},
         {kCondensatePump, {"Сепарат С1", "После насоса С1"}, {"Сепарат С2", "После насоса С2"}},
         {}}},
    {6, {{kHP, kLP}, {kCondensatePump, {"Сепарат С", "После насоса С"}}, {}}},
    {7, {{kHP1, kHP2, kLP},
         {kCondensatePump, {"Сепарат С", "После насоса С"}, {"Конденсат ПП1", "После насоса ПП1"}},
         {}}},
    {8, {{kHP, kLP}, {kCondensatePump}, {}}},
    {9, {{kHP1, kHP2, kIP, kLP},
         {kCondensatePump, {"Сепарат С1", "После насоса С1"}, {"Сепарат С2", "После насоса С2"},
          {"Конденсат ПП1", "После насоса ПП1"}},
         {}}},
};

// Net work over heat added, from the points alone.
double efficiencyOfPoints(const Topology& topology, const Points& pt) {
    double work = 0;
    // Each section adds its exit flow times its enthalpy drop: a flow of 0.8 falling by 200 adds
    // 160. A missing name throws from at() instead of counting as zero.
    for (const auto& [in, out] : topology.sections)
        work += pt.at(out).flow * (pt.at(in).h - pt.at(out).h);
    for (const auto& [from, to] : topology.pumps)
        work -= pt.at(to).flow * (pt.at(to).h - pt.at(from).h);
    const StatePoint& feed = pt.at("Питательная вода");
    // Uses the feed water's flow, not 1, because the boiler also raises the live steam that goes
    // to a reheater: with 0.1 of heating steam it heats 1.1.
    double heat = feed.flow * (pt.at("Свежий пар").h - feed.h);
    for (const auto& [before, after] : topology.gasReheats)
        heat += pt.at(after).flow * (pt.at(after).h - pt.at(before).h);
    return work / heat;
}

// Each case has to run through all nine schemes without a message, or the balance test stops. With
// PumpWork at 0 the topology still lists the pumps, so the logged enthalpies must agree with how
// the calculator counted them.
const Case kBalanceCases[] = {
    {"defaults", defaults()},
    {"losses", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290},
                     {&CycleInputs::dPspp, 6}, {&CycleInputs::dPspp2, 8}})},
    {"no_pump_work", with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::dPspp, 3}})},
    {"other_pressures", with({{&CycleInputs::P0, 10}, {&CycleInputs::Prasd, 2.5},
                              {&CycleInputs::Pq, 6}, {&CycleInputs::Prasd2, 0.4},
                              {&CycleInputs::Pk, 0.005}, {&CycleInputs::KPDnas, 0.8}})},
};

// Adds nothing of its own; it only carries the Case parameter.
class PointBalances : public testing::TestWithParam<Case> {};

TEST_P(PointBalances, WorkAndHeatOfThePointsGiveBothEfficiencies) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        StatePointLog log;
        Shown shown;
        CycleResult r;
        tabl1::observedCalculatorFor(scheme)(GetParam().in, r, shown.sink(), &log);
        // Stops before the efficiencies are dereferenced below, since a calculator that gave up
        // may have left them empty.
        ASSERT_TRUE(shown.texts.empty()) << "scheme " << scheme;
        const Topology& topology = kTopology.at(scheme);
        // The thermal pass belongs to KPDt and the internal one to KPDi. The tolerance leaves room
        // for rounding only, so a point logged with a state or flow other than the one used in the
        // calculation shows up here.
        EXPECT_NEAR(efficiencyOfPoints(topology, byName(log.thermal)), *r.KPDt, 1e-12)
            << "scheme " << scheme;
        EXPECT_NEAR(efficiencyOfPoints(topology, byName(log.internal)), *r.KPDi, 1e-12)
            << "scheme " << scheme;
    }
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores; names must also be unique.
INSTANTIATE_TEST_SUITE_P(Cases, PointBalances, testing::ValuesIn(kBalanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both passes name the same points in the same order.
TEST(StatePoints, BothPassesNameTheSamePoints) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        StatePointLog log;
        CycleResult r;
        tabl1::observedCalculatorFor(scheme)(defaults(), r, [](auto&) {}, &log);
        // ASSERT, because the loop below indexes both lists by the length of the first.
        ASSERT_EQ(log.thermal.size(), log.internal.size()) << scheme;
        for (std::size_t i = 0; i < log.thermal.size(); ++i)
            EXPECT_EQ(log.thermal[i].name, log.internal[i].name) << scheme;
        EXPECT_EQ(log.thermal.front().name, "Свежий пар");
        EXPECT_EQ(log.thermal.back().name, "Питательная вода");
    }
}

// A pass that stops reports nothing; the pass before it keeps its points.
TEST(StatePoints, StoppedPassReportsNothing) {
    // Inputs under which scheme 4 finishes its ideal pass and stops in the internal one, so the
    // two lists can be told apart.
    const CycleInputs realStop =
        with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}, {&CycleInputs::Prasd, 4.5}});
    StatePointLog log;
    CycleResult r;
    tabl1::observedCalculatorFor(4)(realStop, r, [](auto&) {}, &log);
    EXPECT_FALSE(log.thermal.empty());
    EXPECT_TRUE(log.internal.empty());

    // A log of its own, so that points left from the run above cannot be mistaken for this one's.
    StatePointLog none;
    // Just above the 22.08 MPa at which schemes 6 to 9 give up, so neither pass gets as far as
    // reporting.
    tabl1::observedCalculatorFor(8)(with({{&CycleInputs::P0, 22.09}}), r, [](auto&) {}, &none);
    EXPECT_TRUE(none.thermal.empty());
    EXPECT_TRUE(none.internal.empty());
}

// --- the points lie where the scheme puts them -------------------------

const StatePoint& at(const Points& pt, const char* name) {
    const auto it = pt.find(name);
    if (it == pt.end()) ADD_FAILURE() << "no point " << name;
    return it->second;
}

// Dry saturated steam leaves a separator and saturated water is drained.
void expectSeparator(const Points& pt, const char* inlet, const char* steam, const char* water,
                     double p) {
    // Pressures are compared exactly, so callers should write p in the form the calculator uses; a
    // rearranged formula may differ in the last bit.
    EXPECT_EQ(at(pt, inlet).p, p) << inlet;
    EXPECT_EQ(at(pt, steam).p, p) << steam;
    // Dryness is optional, and an empty one is unequal to 1.0, so a superheated point fails here
    // too.
    EXPECT_EQ(at(pt, steam).x, 1.0) << steam;
    EXPECT_NEAR(*at(pt, steam).t, TS_P(p), 1e-9) << steam;
    EXPECT_EQ(at(pt, water).x, 0.0) << water;
    // Nothing is lost in the split: steam and drained water add up to the flow that came in.
    EXPECT_NEAR(at(pt, steam).flow + at(pt, water).flow, at(pt, inlet).flow, 1e-15) << inlet;
}

// Checks pressure and temperature, and that the point has no dryness, which is how a superheated
// state is logged. The ASSERT leaves only this helper; the caller goes on to its next point.
void expectReheated(const Points& pt, const char* name, double p, double T) {
    EXPECT_EQ(at(pt, name).p, p) << name;
    ASSERT_TRUE(at(pt, name).t) << name;
    EXPECT_NEAR(*at(pt, name).t, T, 0.05) << name;  // the backward equation's accuracy
    EXPECT_FALSE(at(pt, name).x) << name << " is superheated";
}

// With losses, so that every point of the path has its own pressure.
const CycleInputs kLossy = with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290},
                                 {&CycleInputs::dPspp, 8}, {&CycleInputs::dPspp2, 6}});

// Points of the real pass by name; a message from the calculator is reported as a failure, but the
// points are still returned.
Points internalPoints(int scheme, const CycleInputs& in) {
    StatePointLog log;
    CycleResult r;
    Shown shown;
    tabl1::observedCalculatorFor(scheme)(in, r, shown.sink(), &log);
    EXPECT_TRUE(shown.texts.empty()) << scheme;
    return byName(log.internal);
}

TEST(StatePoints, SeparatorsGiveDrySaturatedSteamAtTheirPressure) {
    const CycleInputs& in = kLossy;
    const double d = in.dPspp, d2 = in.dPspp2;
    // dPspp is a loss in percent over the whole path, taken in equal parts. Schemes 4 and 5 have
    // two parts, so the separator sees half: with 8 % the factor is 1 - 8/200 = 0.96. Scheme 6 has
    // three parts (0.9733), schemes 7 and 9 four (0.98).
    expectSeparator(internalPoints(4, in), "Вход С", "После С", "Сепарат С", (1 - d / 200) * in.Prasd);
    const Points five = internalPoints(5, in);
    expectSeparator(five, "Вход С1", "После С1", "Сепарат С1", (1 - d / 200) * in.Prasd);
    // The second separator has its own loss and its own pressure: 1 - 6/200 = 0.97 of Prasd2.
    expectSeparator(five, "Вход С2", "После С2", "Сепарат С2", (1 - d2 / 200) * in.Prasd2);
    expectSeparator(internalPoints(6, in), "Вход С", "После С", "Сепарат С", (1 - d / 300) * in.Prasd);
    expectSeparator(internalPoints(7, in), "Вход С", "После С", "Сепарат С", (1 - d / 400) * in.Prasd);
    const Points nine = internalPoints(9, in);
    expectSeparator(nine, "Вход С1", "После С1", "Сепарат С1", (1 - d / 400) * in.Prasd);
    expectSeparator(nine, "Вход С2", "После С2", "Сепарат С2", (1 - d2 / 200) * in.Prasd2);
}

TEST(StatePoints, ReheatersReachTheirTemperatureAtTheirPressure) {
    const CycleInputs& in = kLossy;
    const double d = in.dPspp;
    expectReheated(internalPoints(2, in), "После ПП", in.Prasd, in.Tpp);
    const Points three = internalPoints(3, in);
    // The whole first loss lies before this point, 0.92 of Prasd with 8 %, whereas the reheaters
    // of scheme 2 and of the second stage here are at the full dividing pressure.
    expectReheated(three, "После ПП1", (1 - d / 100) * in.Prasd, in.Tpp);
    expectReheated(three, "После ПП2", in.Prasd2, in.Tpp2);
    // Steam heats by condensing, so the limit is the saturation temperature at P0 less the
    // temperature difference dTspp, even though the fresh steam itself is superheated to 290.
    const double liveSteam = TS_P(in.P0) - in.dTspp;
    expectReheated(internalPoints(8, in), "После ПП", (1 - d / 200) * in.Prasd, liveSteam);
    // Second of three equal parts: 1 - 16/300, about 0.947 of Prasd.
    expectReheated(internalPoints(6, in), "После ПП", (1 - 2 * d / 300) * in.Prasd, liveSteam);
    for (int scheme : {7, 9}) {
        const Points pt = internalPoints(scheme, in);
        // The first stage is heated at the bleed pressure Pq, the second at P0, each with its own
        // temperature difference. They stand after the second and third of four parts of the loss:
        // 0.96 and 0.94 of Prasd.
        expectReheated(pt, "После ПП1", (1 - 2 * d / 400) * in.Prasd, TS_P(in.Pq) - in.dTspp);
        expectReheated(pt, "После ПП2", (1 - 3 * d / 400) * in.Prasd, TS_P(in.P0) - in.dTspp2);
        // After the last part the whole loss has been taken, 0.92 of Prasd. The steam then enters
        // the low-pressure cylinder in scheme 7 and the intermediate one in scheme 9.
        EXPECT_EQ(at(pt, scheme == 7 ? "Вход ЦНД" : "Вход ЦСД").p, (1 - d / 100) * in.Prasd);
    }
}

// The ideal expansions are vertical on a T-s diagram, to within what the
// backward equations T(p,h) and T(p,s) leave of superheated states.
TEST(StatePoints, IdealSectionsKeepTheirEntropy) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        StatePointLog log;
        CycleResult r;
        tabl1::observedCalculatorFor(scheme)(defaults(), r, [](auto&) {}, &log);
        // Only the thermal pass expands without losses; in the internal pass entropy grows along a
        // section.
        const Points pt = byName(log.thermal);
        for (const auto& [in, out] : kTopology.at(scheme).sections)
            EXPECT_NEAR(*pt.at(out).s, *pt.at(in).s, 1e-4) << scheme << " " << in << " → " << out;
    }
}

TEST(StatePoints, SaturatedEndsOfTheCycle) {
    StatePointLog log;
    CycleResult r;
    tabl1::observedCalculatorFor(8)(defaults(), r, [](auto&) {}, &log);
    const Points pt = byName(log.internal);
    EXPECT_EQ(at(pt, "Свежий пар").x, 1.0);  // dry saturated fresh steam
    EXPECT_EQ(at(pt, "Конденсатор").x, 0.0);
    EXPECT_EQ(at(pt, "Конденсат ПП").x, 0.0);
    EXPECT_NEAR(*at(pt, "Конденсатор").t, TS_P(0.01), 1e-9);
    EXPECT_FALSE(at(pt, "После насоса").x);  // compressed water
    // The pump raises the pressure to that of the boiler but hardly warms the water, so it stays
    // well below boiling at 6 MPa.
    EXPECT_LT(*at(pt, "После насоса").t, TS_P(6));
    // Flows are relative to the steam through the turbine inlet, which is 1; the boiler must be
    // fed for the heating steam as well.
    EXPECT_NEAR(at(pt, "Питательная вода").flow, 1 + at(pt, "Греющий пар ПП").flow, 1e-15);
}

// Above the critical pressure there is no dryness; the temperature is T0.
TEST(StatePoints, SupercriticalFreshSteamHasNoDryness) {
    StatePointLog log;
    CycleResult r;
    tabl1::observedCalculatorFor(1)(with({{&CycleInputs::P0, 25}, {&CycleInputs::FreshSteam, 2},
                                          {&CycleInputs::T0, 560}}),
                                    r, [](auto&) {}, &log);
    const Points pt = byName(log.thermal);
    EXPECT_FALSE(at(pt, "Свежий пар").x);
    EXPECT_NEAR(*at(pt, "Свежий пар").t, 560, 0.05);
    // The expansion crosses into the wet region, so the exit has a dryness again although the
    // inlet has none.
    EXPECT_GT(*at(pt, "Выход турбины").x, 0.7);
    EXPECT_LT(*at(pt, "Выход турбины").x, 1.0);
}

// The fresh steam, in the cycle and where it heats a reheater, is logged at
// the temperature the calculator was given, or at ts(P0) when it is dry
// saturated, not at what the backward equation gives back from h0 (at
// 6 МПа, 400 °C that is 5.8 mK off).
TEST(StatePoints, FreshSteamCarriesItsOwnTemperature) {
    struct Steam {
        const char* name;
        CycleInputs in;
        double t;
        int lastScheme;  // schemes 6 to 9 give up above 22.08 MPa
    };
    // Prasd is lowered to 0.5 for the 400 °C case so that the steam has turned wet by the time it
    // reaches a separator; superheated steam there would stop the scheme.
    const Steam cases[] = {
        {"dry_saturated", defaults(), TS_P(6), 9},
        {"superheated", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 290}}), 290, 9},
        {"superheated_400", with({{&CycleInputs::FreshSteam, 2}, {&CycleInputs::T0, 400},
                                  {&CycleInputs::Prasd, 0.5}}), 400, 6},
        {"supercritical", with({{&CycleInputs::P0, 25}, {&CycleInputs::T0, 560},
                                {&CycleInputs::Prasd, 5}, {&CycleInputs::Prasd2, 1.5},
                                {&CycleInputs::Tpp, 560}, {&CycleInputs::Tpp2, 560}}), 560, 3},
    };
    for (const Steam& c : cases) {
        for (int scheme = 1; scheme <= c.lastScheme; ++scheme) {
            StatePointLog log;
            CycleResult r;
            Shown shown;
            tabl1::observedCalculatorFor(scheme)(c.in, r, shown.sink(), &log);
            // The message text is evaluated only when the assertion fails, so texts[0] is not read
            // from an empty list.
            ASSERT_TRUE(shown.texts.empty()) << c.name << " " << scheme << ": " << shown.texts[0];
            ASSERT_FALSE(log.internal.empty()) << c.name << " " << scheme;
            int fresh = 0;
            for (const auto* pass : {&log.thermal, &log.internal})
                for (const StatePoint& point : *pass) {
                    const std::string name = point.name;
                    // rfind from position 0 tests for a prefix, so heating steam is found whatever
                    // reheater its name goes on to mention.
                    if (name != "Свежий пар" && name.rfind("Греющий пар", 0) != 0) continue;
                    ++fresh;
                    ASSERT_TRUE(point.t) << c.name << " " << scheme << " " << name;
                    // Exact on purpose: a temperature recovered from the enthalpy would be close,
                    // but not equal.
                    EXPECT_EQ(*point.t, c.t) << c.name << " " << scheme << " " << name;
                }
            // Two passes, each with the fresh steam, and from scheme 6 on also the live steam to a
            // reheater: 2 or 4. Without the count, a renamed point would be skipped unnoticed.
            EXPECT_EQ(fresh, scheme >= 6 ? 4 : 2) << c.name << " " << scheme;
        }
    }
}

}  // namespace
}  // namespace cycles_test

// Each scheme's process graph against what its calculator reports: the same
// points in both, under the names of the one table; and the check of a
// graph's shape, which the catalogue passes at compile time, refusing the
// faults it is there for.
#include "CycleTesting.h"

#include "cycles/Schemes.h"

#include <algorithm>
#include <ostream>
#include <set>

namespace tabl1 {
// A point in a failure message, by its name.
void PrintTo(Point point, std::ostream* os) { *os << pointName(point); }
}  // namespace tabl1

namespace cycles_test {
namespace {

using tabl1::Point;
using tabl1::Process;
using tabl1::StatePoint;
using K = tabl1::ProcessKind;

// The inputs under which every scheme's both passes run to their end: the
// gas-reheat schemes take superheated steam.
CycleInputs runningInputs(int scheme) {
    CycleInputs in = defaults();
    if (scheme == 2 || scheme == 3) in.FreshSteam = 2, in.T0 = 500;
    in.dPspp = in.dPspp2 = 6;  // so that no path loss leaves a state unchanged
    return in;
}

tabl1::StatePointLog logOf(int scheme, const CycleInputs& in) {
    tabl1::StatePointLog log;
    CycleResult r;
    Shown shown;
    tabl1::observedCalculatorFor(scheme)(in, r, shown.sink(), &log);
    EXPECT_TRUE(shown.texts.empty()) << scheme << ": " << shown.texts.front();
    return log;
}

TEST(ProcessGraph, EveryLoggedPointIsInTheGraph_AndEveryPointOfTheGraphIsLogged) {
    for (const tabl1::SchemeInfo& scheme : tabl1::schemes()) {
        const std::vector<Point> graph = tabl1::pointsOf(scheme.processes);
        for (double freshSteam : {1.0, 2.0}) {
            CycleInputs in = runningInputs(scheme.code);
            if (scheme.steam == tabl1::SteamNeed::Either) in.FreshSteam = freshSteam;
            const tabl1::StatePointLog log = logOf(scheme.code, in);
            for (const auto* pass : {&log.thermal, &log.internal}) {
                ASSERT_FALSE(pass->empty()) << scheme.code;
                std::vector<Point> logged;
                for (const StatePoint& p : *pass) {
                    EXPECT_EQ(p.name, tabl1::pointName(p.point)) << scheme.code;
                    logged.push_back(p.point);
                }
                std::sort(logged.begin(), logged.end());
                EXPECT_EQ(std::adjacent_find(logged.begin(), logged.end()), logged.end())
                    << scheme.code << ": a point reported twice";
                EXPECT_EQ(logged, graph) << scheme.code;
            }
        }
    }
}

// The graph describes the calculator's states, not just their names: a
// section expands, a pump raises the pressure, a heater heats keeping or
// losing pressure, a path loss throttles, a passage and a branch hand the
// state on unchanged.
TEST(ProcessGraph, EachProcessChangesTheStateAsItsKindSays) {
    for (const tabl1::SchemeInfo& scheme : tabl1::schemes()) {
        const tabl1::StatePointLog log = logOf(scheme.code, runningInputs(scheme.code));
        const auto& pass = log.internal;
        const auto at = [&](Point point) {
            return *std::find_if(pass.begin(), pass.end(),
                                 [&](const StatePoint& p) { return p.point == point; });
        };
        for (const Process& p : scheme.processes) {
            const StatePoint from = at(p.main.from), to = at(p.main.to);
            const std::string where = std::to_string(scheme.code) + " " + from.name + " → " + to.name;
            switch (p.kind) {
                case K::Expansion:
                    EXPECT_LT(to.p, from.p) << where;
                    EXPECT_LT(to.h, from.h) << where;
                    break;
                case K::Pump: EXPECT_GT(to.p, from.p) << where; break;
                case K::Boiler:
                case K::GasReheat:
                case K::SteamReheat:
                    EXPECT_LE(to.p, from.p) << where;
                    EXPECT_GT(to.h, from.h) << where;
                    break;
                case K::PressureDrop:
                    // At constant enthalpy, but for the dry saturated steam
                    // that a cylinder behind a separator takes at its own
                    // inlet pressure (schemes 4 and 5).
                    EXPECT_LT(to.p, from.p) << where;
                    EXPECT_NEAR(to.h, from.h, 2) << where;
                    break;
                case K::Separation:
                    EXPECT_EQ(to.p, from.p) << where;
                    EXPECT_EQ(at(p.second->to).p, from.p) << where;
                    break;
                case K::Passage:
                case K::Branch:
                    EXPECT_EQ(to.p, from.p) << where;
                    EXPECT_EQ(to.h, from.h) << where;
                    break;
                case K::Condensation:
                    EXPECT_EQ(to.p, from.p) << where;
                    EXPECT_LT(to.h, from.h) << where;
                    break;
                case K::Mixing: EXPECT_EQ(to.p, from.p) << where; break;
            }
        }
    }
}

TEST(ProcessGraph, PointsAreFoundByTheirNames) {
    std::set<std::string> names;
    for (std::size_t k = 0; k < tabl1::kPointCount; ++k) {
        const Point point = static_cast<Point>(k);
        EXPECT_EQ(tabl1::pointNamed(tabl1::pointName(point)), point) << k;
        names.insert(tabl1::pointName(point));
    }
    EXPECT_EQ(names.size(), tabl1::kPointCount);
    EXPECT_FALSE(tabl1::pointNamed("Выход"));
    EXPECT_FALSE(tabl1::pointNamed(""));
}

// A small graph of the right shape, and the same with one fault each.
constexpr Process kBoiler{K::Boiler, "Котел", {Point::Feed, Point::Fresh}};
constexpr Process kTurbine{K::Expansion, "Турбина", {Point::Fresh, Point::TurbineExit}};
constexpr Process kCondenser{K::Condensation, "Конденсатор", {Point::TurbineExit, Point::Condensate}};
constexpr Process kPump{K::Pump, "Насос К", {Point::Condensate, Point::Pumped}};
constexpr Process kToFeed{K::Mixing, "", {Point::Pumped, Point::Feed}};
constexpr Process kLiveSteam{K::Branch, "", {Point::Fresh, Point::HeatingSteam}};
constexpr Process kReheater{K::SteamReheat, "ПП", {Point::TurbineExit, Point::Reheated},
                            tabl1::Stream{Point::HeatingSteam, Point::HeatingCondensate}};
constexpr Process kDrain{K::Mixing, "", {Point::HeatingCondensate, Point::Feed}};

TEST(ProcessGraph, ShapeCheck_RefusesBrokenGraphs) {
    const Process rankine[] = {kBoiler, kTurbine, kCondenser, kPump, kToFeed};
    EXPECT_TRUE(tabl1::wellFormed(rankine));
    const Process reheat[] = {kBoiler, kTurbine, kLiveSteam, kReheater,
                              {K::Condensation, "Конденсатор", {Point::Reheated, Point::Condensate}},
                              kPump, kToFeed, kDrain};
    EXPECT_TRUE(tabl1::wellFormed(reheat));

    struct Case {
        const char* fault;
        std::vector<Process> graph;
    };
    const Case faults[] = {
        {"no boiler: the loop never closes", {kTurbine, kCondenser, kPump, kToFeed}},
        {"no pump: the loop breaks off", {kBoiler, kTurbine, kCondenser, kToFeed}},
        {"a point off every walk",
         {kBoiler, kTurbine, kCondenser, kPump, kToFeed,
          {K::PressureDrop, "", {Point::LPInlet, Point::LPExit}}}},
        {"a side stream that never reaches the feed water",
         {kBoiler, kTurbine, kLiveSteam, kReheater,
          {K::Condensation, "Конденсатор", {Point::Reheated, Point::Condensate}}, kPump, kToFeed}},
        {"a branch that feeds no side stream",
         {kBoiler, kTurbine, kCondenser, kPump, kToFeed, kLiveSteam}},
        {"a branch off a point the loop does not pass",
         {kBoiler, kTurbine, {K::Branch, "", {Point::HPExit, Point::HeatingSteam}}, kReheater,
          {K::Condensation, "Конденсатор", {Point::Reheated, Point::Condensate}}, kPump, kToFeed,
          kDrain}},
    };
    for (const Case& c : faults) EXPECT_FALSE(tabl1::wellFormed(c.graph)) << c.fault;
}

// The walks the folds take: the loop round to the fresh steam, the drains
// before the heating steam, the joining streams in the graph's order and
// named after their water.
TEST(ProcessGraph, WalksAndJoiningStreamsOfTheTwoSeparatorTwoStageScheme) {
    const tabl1::ProcessGraph graph = tabl1::findScheme(9)->processes;
    const std::vector<tabl1::Step> loop = tabl1::mainLoop(graph);
    ASSERT_FALSE(loop.empty());
    EXPECT_EQ(loop.front().stream.from, Point::Fresh);
    EXPECT_EQ(loop.back().stream.to, Point::Fresh);
    for (std::size_t k = 1; k < loop.size(); ++k)
        EXPECT_EQ(loop[k].stream.from, loop[k - 1].stream.to) << k;

    std::vector<Point> starts;
    for (const auto& stream : tabl1::sideStreams(graph)) {
        starts.push_back(stream.front().stream.from);
        EXPECT_TRUE(stream.front().second);
        EXPECT_EQ(stream.back().stream.to, Point::Feed);
    }
    EXPECT_EQ(starts, (std::vector<Point>{Point::Sep1Inlet, Point::Sep2Inlet, Point::Bleed,
                                          Point::Stage2Heating}));

    std::vector<std::string> joining;
    for (const Process* p : tabl1::joiningStreams(graph)) joining.push_back(tabl1::streamName(graph, *p));
    EXPECT_EQ(joining,
              (std::vector<std::string>{"Сепарат С1", "Конденсат ПП1", "Конденсат ПП2", "Сепарат С2"}));
}

}  // namespace
}  // namespace cycles_test

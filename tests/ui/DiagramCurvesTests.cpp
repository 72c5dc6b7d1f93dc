// The lines of the cycle diagrams: the dome, each kind of process, the
// lines of every scheme, and states the property unit cannot give.
#include "plot/CycleDiagramCurves.h"
#include "../cycles/CycleTesting.h"

#include "properties/Mirtel.h"
#include "cycles/Schemes.h"
#include "cycles/Tabl1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using diagram::Curve;
using diagram::CurvePoint;
using diagram::Leg;
using tabl1::StatePoint;

using cycles_test::defaults;

tabl1::StatePointLog pointsOf(int scheme, const tabl1::CycleInputs& in = defaults()) {
    tabl1::StatePointLog log;
    tabl1::CycleResult r;
    tabl1::observedCalculatorFor(scheme)(in, r, [](const std::string&) {}, &log);
    return log;
}

const StatePoint& named(const std::vector<StatePoint>& pass, const std::string& name) {
    const auto it = std::find_if(pass.begin(), pass.end(), [&](const StatePoint& p) { return p.name == name; });
    if (it == pass.end()) throw std::out_of_range(name);
    return *it;
}

bool finite(const CurvePoint& p) { return std::isfinite(p.s) && std::isfinite(p.t) && std::isfinite(p.h); }

TEST(DiagramCurves, DomeRunsFromTheTriplePointOverTheCriticalPoint) {
    const Curve dome = diagram::saturationDome();
    ASSERT_GT(dome.size(), 200u);
    // Saturated water at 0.01 °C: s = 0, h = 0.000611783 kJ/kg (IF97).
    EXPECT_NEAR(dome.front().t, 0.01, 1e-12);
    EXPECT_NEAR(dome.front().s, 0.0, 1e-6);
    EXPECT_NEAR(dome.front().h, 0.000611783, 1e-6);
    // Saturated steam at 0.01 °C: s = 9.1555 kJ/(kg·K), h = 2500.9 kJ/kg.
    EXPECT_NEAR(dome.back().t, 0.01, 1e-12);
    EXPECT_NEAR(dome.back().s, 9.1555, 1e-3);
    EXPECT_NEAR(dome.back().h, 2500.9, 0.1);
    const auto top = std::max_element(dome.begin(), dome.end(),
                                      [](const CurvePoint& a, const CurvePoint& b) { return a.t < b.t; });
    EXPECT_EQ(top->t, mirtel::T_CRIT);
    EXPECT_NEAR(top->s, 4.41, 0.01);  // the critical point
    EXPECT_NEAR(top->h, 2087.5, 1.0);
    // Entropy grows all the way along, up the water side and down the steam side.
    for (std::size_t k = 1; k < dome.size(); ++k) {
        EXPECT_GT(dome[k].s, dome[k - 1].s) << k;
        EXPECT_TRUE(finite(dome[k])) << k;
    }
}

TEST(DiagramCurves, IdealExpansionKeepsItsEntropyRealOneGainsEntropy) {
    const tabl1::StatePointLog log = pointsOf(2);
    const Curve ideal = diagram::processCurve(Leg::Adiabatic, named(log.thermal, "Вход ЦНД"),
                                              named(log.thermal, "Выход ЦНД"));
    const Curve real = diagram::processCurve(Leg::Adiabatic, named(log.internal, "Вход ЦНД"),
                                             named(log.internal, "Выход ЦНД"));
    ASSERT_GT(ideal.size(), 20u);
    ASSERT_GT(real.size(), 20u);
    const double s0 = *named(log.thermal, "Вход ЦНД").s;
    for (const CurvePoint& p : ideal) EXPECT_NEAR(p.s, s0, 1e-3) << p.t;  // backward equations' accuracy
    for (std::size_t k = 1; k < real.size(); ++k) {
        EXPECT_GT(real[k].s, real[k - 1].s) << k;
        EXPECT_LT(real[k].t, real[k - 1].t) << k;
        EXPECT_LT(real[k].h, real[k - 1].h) << k;
    }
    // Ends at the points themselves.
    const StatePoint& exit = named(log.internal, "Выход ЦНД");
    EXPECT_EQ(real.back().s, *exit.s);
    EXPECT_EQ(real.back().t, *exit.t);
    EXPECT_EQ(real.back().h, exit.h);
}

// At 6 MPa the feed water heats along the isobar, meets the saturated
// water, boils at the saturation temperature and reaches the fresh steam.
TEST(DiagramCurves, HeatingIsobarBendsWhereItMeetsTheDome) {
    const tabl1::StatePointLog log = pointsOf(1);
    const Curve heating = diagram::processCurve(Leg::Isobaric, named(log.internal, "Питательная вода"),
                                                named(log.internal, "Свежий пар"));
    ASSERT_GT(heating.size(), 40u);
    const double ts = mirtel::TS_P(6), sw = mirtel::SSW_P(6), hw = mirtel::HSW_P(6);
    const bool bend = std::any_of(heating.begin(), heating.end(), [&](const CurvePoint& p) {
        return std::abs(p.h - hw) < 1e-9 && std::abs(p.s - sw) < 1e-6;
    });
    EXPECT_TRUE(bend);
    for (std::size_t k = 1; k < heating.size(); ++k) {
        EXPECT_GE(heating[k].t, heating[k - 1].t - 1e-9) << k;
        EXPECT_GT(heating[k].s, heating[k - 1].s) << k;
        if (heating[k].h > hw) EXPECT_NEAR(heating[k].t, ts, 1e-6) << "boiling at " << heating[k].h;
        else EXPECT_LT(heating[k].t, ts + 1e-9);
    }
}

TEST(DiagramCurves, CondensingIsobarStaysAtTheSaturationTemperature) {
    const tabl1::StatePointLog log = pointsOf(4);
    const Curve condensing = diagram::processCurve(Leg::Isobaric, named(log.internal, "Выход ЦНД"),
                                                   named(log.internal, "Конденсатор"));
    ASSERT_GT(condensing.size(), 40u);
    for (const CurvePoint& p : condensing) EXPECT_NEAR(p.t, mirtel::TS_P(0.01), 1e-6) << p.h;
}

TEST(DiagramCurves, SeparationIsAJump) {
    const tabl1::StatePointLog log = pointsOf(4);
    const StatePoint& inlet = named(log.internal, "Вход С");
    const StatePoint& steam = named(log.internal, "После С");
    const Curve jump = diagram::processCurve(Leg::Jump, inlet, steam);
    ASSERT_EQ(jump.size(), 2u);
    EXPECT_EQ(jump[0].s, *inlet.s);
    EXPECT_EQ(jump[1].s, *steam.s);
}

// States beyond the property unit's range are left out of a line, and an end
// without t or s is no point of it; nothing that is not a number remains.
TEST(DiagramCurves, StatesThePropertiesCannotGiveAreLeftOut) {
    StatePoint from{tabl1::Point::Fresh, "a", 6.0, 3000.0, 1.0, mirtel::T_PH(6, 3000), mirtel::S_PH(6, 3000), std::nullopt};
    StatePoint beyond{tabl1::Point::Fresh, "b", 6.0, 9000.0, 1.0, std::nullopt, std::nullopt, std::nullopt};  // above 1073 °C
    const Curve heating = diagram::processCurve(Leg::Isobaric, from, beyond);
    EXPECT_GT(heating.size(), 2u);
    EXPECT_LT(heating.size(), 48u);
    for (const CurvePoint& p : heating) {
        EXPECT_TRUE(finite(p));
        EXPECT_LT(p.t, 1000.01);
    }
    StatePoint deep{tabl1::Point::Fresh, "c", 200.0, 2000.0, 1.0, std::nullopt, std::nullopt, std::nullopt};  // above 100 MPa
    const Curve pump = diagram::processCurve(Leg::Adiabatic, from, deep);
    for (const CurvePoint& p : pump) EXPECT_TRUE(finite(p));
    EXPECT_EQ(pump.front().h, 3000.0);
    StatePoint nan{tabl1::Point::Fresh, "d", std::nan(""), std::nan(""), 1.0, std::nullopt, std::nullopt, std::nullopt};
    for (Leg leg : {Leg::Adiabatic, Leg::Isobaric, Leg::Jump}) {
        const Curve c = diagram::processCurve(leg, nan, from);
        ASSERT_FALSE(c.empty());
        for (const CurvePoint& p : c) EXPECT_TRUE(finite(p));
    }
}

// Every scheme: one closed main loop through all its main points, plus its
// side streams, each ending in the feed water.
TEST(DiagramCurves, EverySchemeDrawsItsLoopAndSideStreams) {
    const std::map<int, int> sideStreams{{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2},
                                         {6, 2}, {7, 3}, {8, 1}, {9, 4}};
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const tabl1::StatePointLog log = pointsOf(scheme);
        for (const auto* pass : {&log.thermal, &log.internal}) {
            const auto lines = diagram::cycleLines(scheme, *pass);
            ASSERT_EQ(lines.size(), 1u + sideStreams.at(scheme)) << scheme;
            EXPECT_FALSE(lines[0].sideStream);
            const Curve& loop = lines[0].points;
            const StatePoint& fresh = named(*pass, "Свежий пар");
            const StatePoint& feed = named(*pass, "Питательная вода");
            EXPECT_EQ(loop.front().h, fresh.h) << scheme;
            EXPECT_EQ(loop.back().h, fresh.h) << scheme;  // closed
            // Every state of the pass lies on some line of the scheme.
            for (const StatePoint& p : *pass) {
                const bool onALine = std::any_of(lines.begin(), lines.end(), [&](const diagram::CycleLine& l) {
                    return std::any_of(l.points.begin(), l.points.end(), [&](const CurvePoint& c) {
                        return c.h == p.h && c.s == *p.s;
                    });
                });
                EXPECT_TRUE(onALine) << scheme << " " << p.name;
            }
            for (std::size_t k = 1; k < lines.size(); ++k) {
                EXPECT_TRUE(lines[k].sideStream);
                EXPECT_EQ(lines[k].points.back().h, feed.h) << scheme;
            }
            for (const auto& line : lines)
                for (const CurvePoint& c : line.points) ASSERT_TRUE(finite(c)) << scheme;
        }
    }
}

TEST(DiagramCurves, StoppedPassDrawsNothing) {
    EXPECT_TRUE(diagram::cycleLines(4, {}).empty());
    const int beyondTheCatalogue = static_cast<int>(tabl1::schemes().size()) + 1;
    EXPECT_TRUE(diagram::cycleLines(beyondTheCatalogue, pointsOf(1).internal).empty());
}

// A state handed on unchanged is named once, by its first name.
TEST(DiagramCurves, EachDistinctStateIsNamedOnce) {
    const tabl1::StatePointLog log = pointsOf(4);
    std::vector<std::string> names;
    for (const StatePoint* p : diagram::labelledPoints(log.internal)) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Свежий пар", "Выход ЦВД", "После С", "Сепарат С",
                                               "Выход ЦНД", "Конденсатор", "После насоса",
                                               "После насоса С", "Питательная вода"}));
}

}  // namespace

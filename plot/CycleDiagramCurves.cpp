#include "CycleDiagramCurves.h"

#include "properties/Errors.h"
#include "properties/Mirtel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>

namespace diagram {

namespace {

constexpr double kTriplePoint = 0.01;  // °C
constexpr int kDomeSteps = 120;        // per side
constexpr int kAdiabaticSteps = 24;
constexpr int kIsobaricSteps = 48;

// A property call that fails, or that leaves an invalid operation or an
// overflow behind, gives no value: the line simply has no point there.
template <class F>
std::optional<double> tryProperty(F&& f) {
    try {
        mirtel::FloatingPointGuard guard;
        const double v = f();
        guard.check();
        if (std::isfinite(v)) return v;
    } catch (const terba::Failure&) {
    }
    return std::nullopt;
}

std::optional<CurvePoint> stateAt(double p, double h) {
    const auto t = tryProperty([&] { return mirtel::T_PH(p, h); });
    if (!t) return std::nullopt;
    const auto s = tryProperty([&] { return mirtel::S_PH(p, h); });
    if (!s) return std::nullopt;
    return CurvePoint{*s, *t, h};
}

std::optional<CurvePoint> ownState(const tabl1::StatePoint& point) {
    if (!point.t || !point.s || !std::isfinite(*point.t) || !std::isfinite(*point.s))
        return std::nullopt;
    return CurvePoint{*point.s, *point.t, point.h};
}

// The warnings of the property unit (T_PS on the saturation line) say
// nothing to someone looking at a picture.
struct QuietWarnings {
    mirtel::ScopedWarningSink sink{[](const std::string&) {}};
};

// Fractions of the way at which an isobar between h1 and h2 at p meets the
// saturated water and the saturated steam, so that its bends are drawn.
std::vector<double> saturationCrossings(double p, double h1, double h2) {
    std::vector<double> fractions;
    if (!(p < mirtel::P_CRIT) || h1 == h2) return fractions;
    for (const auto& hb : {tryProperty([&] { return mirtel::HSW_P(p); }),
                           tryProperty([&] { return mirtel::HSP_P(p); })}) {
        if (!hb) continue;
        const double f = (*hb - h1) / (h2 - h1);
        if (f > 0 && f < 1) fractions.push_back(f);
    }
    return fractions;
}

// The state at fraction f of an adiabatic process: the pressure runs
// geometrically, the enthalpy follows the isentrope of the inlet scaled by
// the process's own efficiency, which brings it to the exit exactly.
struct AdiabaticLine {
    double p1, h1, p2, s1;
    bool scaled = false;  // false: no isentropic drop to scale
    double efficiency = 0;

    AdiabaticLine(const tabl1::StatePoint& from, const tabl1::StatePoint& to, double s)
        : p1(from.p), h1(from.h), p2(to.p), s1(s) {
        const auto hs2 = tryProperty([&] { return mirtel::H_PS(p2, s1); });
        if (hs2 && std::abs(*hs2 - h1) > 1e-9) scaled = true, efficiency = (to.h - h1) / (*hs2 - h1);
    }

    std::optional<CurvePoint> at(double f, double h2) const {
        const double p = p1 * std::pow(p2 / p1, f);
        double h = h1 + f * (h2 - h1);
        if (scaled) {
            const auto hs = tryProperty([&] { return mirtel::H_PS(p, s1); });
            if (!hs) return std::nullopt;
            h = h1 + efficiency * (*hs - h1);
        }
        return stateAt(p, h);
    }
};

}  // namespace

Curve saturationDome() {
    const QuietWarnings quiet;
    Curve water, steam;
    for (int k = 0; k <= kDomeSteps; ++k) {
        // Closer steps near the critical point, where the dome turns over.
        const double u = 1.0 - static_cast<double>(k) / kDomeSteps;
        const double t = k == kDomeSteps ? mirtel::T_CRIT
                                         : mirtel::T_CRIT - (mirtel::T_CRIT - kTriplePoint) * u * u;
        const auto sw = tryProperty([&] { return mirtel::SSW_T(t); });
        const auto hw = tryProperty([&] { return mirtel::HSW_T(t); });
        if (sw && hw) water.push_back({*sw, t, *hw});
        const auto ss = tryProperty([&] { return mirtel::SSP_T(t); });
        const auto hs = tryProperty([&] { return mirtel::HSP_T(t); });
        if (ss && hs && k < kDomeSteps) steam.push_back({*ss, t, *hs});
    }
    water.insert(water.end(), steam.rbegin(), steam.rend());
    return water;
}

Curve processCurve(Leg leg, const tabl1::StatePoint& from, const tabl1::StatePoint& to) {
    const QuietWarnings quiet;
    Curve curve;
    const auto first = ownState(from);
    const auto last = ownState(to);
    if (first) curve.push_back(*first);

    std::vector<double> fractions;
    std::optional<AdiabaticLine> adiabatic;
    if (leg == Leg::Isobaric) {
        for (int k = 1; k < kIsobaricSteps; ++k)
            fractions.push_back(static_cast<double>(k) / kIsobaricSteps);
        if (from.p == to.p) {
            const auto bends = saturationCrossings(from.p, from.h, to.h);
            fractions.insert(fractions.end(), bends.begin(), bends.end());
            std::sort(fractions.begin(), fractions.end());
        }
    } else if (leg == Leg::Adiabatic && from.p > 0 && to.p > 0 && from.p != to.p) {
        const auto s1 = from.s ? from.s : tryProperty([&] { return mirtel::S_PH(from.p, from.h); });
        if (s1) {
            adiabatic.emplace(from, to, *s1);
            for (int k = 1; k < kAdiabaticSteps; ++k)
                fractions.push_back(static_cast<double>(k) / kAdiabaticSteps);
        }
    }
    for (double f : fractions) {
        const std::optional<CurvePoint> state =
            adiabatic ? adiabatic->at(f, to.h)
                      : stateAt(from.p + f * (to.p - from.p), from.h + f * (to.h - from.h));
        if (state) curve.push_back(*state);
    }
    if (last) curve.push_back(*last);
    return curve;
}

namespace {

struct Step {
    const char* to;
    Leg leg;
};

struct Chain {
    bool sideStream;
    const char* from;
    std::vector<Step> steps;
};

bool sameState(const CurvePoint& a, const CurvePoint& b) {
    return a.s == b.s && a.t == b.t && a.h == b.h;
}

constexpr Leg A = Leg::Adiabatic, I = Leg::Isobaric, J = Leg::Jump;

// From the last turbine exit round to the fresh steam.
std::vector<Step> mainLoop(std::vector<Step> steam) {
    for (Step s : {Step{"Конденсатор", I}, Step{"После насоса", A}, Step{"Питательная вода", I},
                   Step{"Свежий пар", I}})
        steam.push_back(s);
    return steam;
}

Chain drain(const char* inlet, const char* water, const char* pumped) {
    return {true, inlet, {{water, J}, {pumped, A}, {"Питательная вода", I}}};
}

const Chain kDrainC = drain("Вход С", "Сепарат С", "После насоса С");
const Chain kDrainC1 = drain("Вход С1", "Сепарат С1", "После насоса С1");
const Chain kDrainC2 = drain("Вход С2", "Сепарат С2", "После насоса С2");
const Chain kHeatingPP{true, "Греющий пар ПП", {{"Конденсат ПП", I}, {"Питательная вода", I}}};
const Chain kBleedPP1{true, "Отбор на ПП1",
                      {{"Конденсат ПП1", I}, {"После насоса ПП1", A}, {"Питательная вода", I}}};
const Chain kHeatingPP2{true, "Греющий пар ПП2", {{"Конденсат ПП2", I}, {"Питательная вода", I}}};

// The processes of each scheme, by the names its calculator gives the states.
const std::map<int, std::vector<Chain>>& schemeChains() {
    static const std::map<int, std::vector<Chain>> chains{
        {1, {{false, "Свежий пар", mainLoop({{"Выход турбины", A}})}}},
        {2, {{false, "Свежий пар",
              mainLoop({{"Выход ЦВД", A}, {"После ПП", I}, {"Вход ЦНД", I}, {"Выход ЦНД", A}})}}},
        {3, {{false, "Свежий пар",
              mainLoop({{"Выход ЦВД", A}, {"После ПП1", I}, {"Вход ЦСД", I}, {"Выход ЦСД", A},
                        {"После ПП2", I}, {"Вход ЦНД", I}, {"Выход ЦНД", A}})}}},
        {4, {{false, "Свежий пар",
              mainLoop({{"Выход ЦВД", A}, {"Вход С", I}, {"После С", J}, {"Вход ЦНД", I},
                        {"Выход ЦНД", A}})},
             kDrainC}},
        {5, {{false, "Свежий пар",
              mainLoop({{"Выход ЦВД", A}, {"Вход С1", I}, {"После С1", J}, {"Вход ЦСД", I},
                        {"Выход ЦСД", A}, {"Вход С2", I}, {"После С2", J}, {"Вход ЦНД", I},
                        {"Выход ЦНД", A}})},
             kDrainC1, kDrainC2}},
        {6, {{false, "Свежий пар",
              mainLoop({{"Выход ЦВД", A}, {"Вход С", I}, {"После С", J}, {"После ПП", I},
                        {"Вход ЦНД", I}, {"Выход ЦНД", A}})},
             kDrainC, kHeatingPP}},
        {7, {{false, "Свежий пар",
              mainLoop({{"Камера отбора", A}, {"Выход ЦВД", A}, {"Вход С", I}, {"После С", J},
                        {"После ПП1", I}, {"После ПП2", I}, {"Вход ЦНД", I}, {"Выход ЦНД", A}})},
             kDrainC, kBleedPP1, kHeatingPP2}},
        {8, {{false, "Свежий пар",
              mainLoop({{"Выход ЦВД", A}, {"После ПП", I}, {"Вход ЦНД", I}, {"Выход ЦНД", A}})},
             kHeatingPP}},
        {9, {{false, "Свежий пар",
              mainLoop({{"Камера отбора", A}, {"Выход ЦВД", A}, {"Вход С1", I}, {"После С1", J},
                        {"После ПП1", I}, {"После ПП2", I}, {"Вход ЦСД", I}, {"Выход ЦСД", A},
                        {"Вход С2", I}, {"После С2", J}, {"Вход ЦНД", I}, {"Выход ЦНД", A}})},
             kDrainC1, kDrainC2, kBleedPP1, kHeatingPP2}},
    };
    return chains;
}

}  // namespace

std::vector<CycleLine> cycleLines(int scheme, const std::vector<tabl1::StatePoint>& pass) {
    std::vector<CycleLine> lines;
    const auto it = schemeChains().find(scheme);
    if (it == schemeChains().end() || pass.empty()) return lines;
    std::map<std::string, const tabl1::StatePoint*> byName;
    for (const tabl1::StatePoint& p : pass) byName.emplace(p.name, &p);
    auto find = [&](const char* name) -> const tabl1::StatePoint* {
        const auto at = byName.find(name);
        return at == byName.end() ? nullptr : at->second;
    };

    for (const Chain& chain : it->second) {
        CycleLine line{chain.sideStream, {}};
        auto close = [&] {
            if (line.points.size() >= 2) lines.push_back(line);
            line.points.clear();
        };
        const tabl1::StatePoint* from = find(chain.from);
        for (const Step& step : chain.steps) {
            const tabl1::StatePoint* to = find(step.to);
            if (!from || !to) {
                close();
            } else {
                Curve piece = processCurve(step.leg, *from, *to);
                // Consecutive processes share their joining state.
                if (!line.points.empty() && !piece.empty() && sameState(line.points.back(), piece.front()))
                    piece.erase(piece.begin());
                line.points.insert(line.points.end(), piece.begin(), piece.end());
            }
            from = to;
        }
        close();
    }
    return lines;
}

std::vector<const tabl1::StatePoint*> labelledPoints(const std::vector<tabl1::StatePoint>& pass) {
    std::vector<const tabl1::StatePoint*> named;
    for (const tabl1::StatePoint& p : pass) {
        if (!p.t || !p.s) continue;  // nowhere to put it
        const bool seen = std::any_of(named.begin(), named.end(), [&](const tabl1::StatePoint* q) {
            return q->p == p.p && q->h == p.h;
        });
        if (!seen) named.push_back(&p);
    }
    return named;
}

}  // namespace diagram

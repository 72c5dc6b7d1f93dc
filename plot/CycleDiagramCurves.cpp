#include "CycleDiagramCurves.h"

#include "cycles/Schemes.h"
#include "properties/Errors.h"
#include "properties/Mirtel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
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

bool sameState(const CurvePoint& a, const CurvePoint& b) {
    return a.s == b.s && a.t == b.t && a.h == b.h;
}

// How the diagram draws a step of the graph: the separator's two streams
// leave the wet state at once.
Leg legOf(const tabl1::Step& step) {
    switch (step.process->kind) {
        case tabl1::ProcessKind::Expansion:
        case tabl1::ProcessKind::Pump: return Leg::Adiabatic;
        case tabl1::ProcessKind::Separation: return Leg::Jump;
        default: return Leg::Isobaric;
    }
}

// The states of one pass by their points; the first report of a point counts.
class PassStates {
public:
    explicit PassStates(const std::vector<tabl1::StatePoint>& pass) {
        for (const tabl1::StatePoint& p : pass) {
            const tabl1::StatePoint*& slot = byPoint_[static_cast<std::size_t>(p.point)];
            if (!slot) slot = &p;
        }
    }
    const tabl1::StatePoint* find(tabl1::Point point) const {
        return byPoint_[static_cast<std::size_t>(point)];
    }

private:
    std::array<const tabl1::StatePoint*, tabl1::kPointCount> byPoint_{};
};

// One walk through the graph as one line, broken where an end is missing.
void addWalk(std::vector<CycleLine>& lines, bool sideStream, const std::vector<tabl1::Step>& walk,
             const PassStates& states) {
    CycleLine line{sideStream, {}};
    auto close = [&] {
        if (line.points.size() >= 2) lines.push_back(line);
        line.points.clear();
    };
    for (const tabl1::Step& step : walk) {
        const tabl1::StatePoint* from = states.find(step.stream.from);
        const tabl1::StatePoint* to = states.find(step.stream.to);
        if (!from || !to) {
            close();
            continue;
        }
        Curve piece = processCurve(legOf(step), *from, *to);
        // Consecutive processes share their joining state.
        if (!line.points.empty() && !piece.empty() && sameState(line.points.back(), piece.front()))
            piece.erase(piece.begin());
        line.points.insert(line.points.end(), piece.begin(), piece.end());
    }
    close();
}

}  // namespace

std::vector<CycleLine> cycleLines(int scheme, const std::vector<tabl1::StatePoint>& pass) {
    std::vector<CycleLine> lines;
    const tabl1::SchemeInfo* row = tabl1::findScheme(scheme);
    if (!row || pass.empty()) return lines;
    const PassStates states(pass);
    addWalk(lines, false, tabl1::mainLoop(row->processes), states);
    for (const std::vector<tabl1::Step>& stream : tabl1::sideStreams(row->processes))
        addWalk(lines, true, stream, states);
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

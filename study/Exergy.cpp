#include "Exergy.h"

#include "base/Failure.h"
#include "cycles/Schemes.h"
#include "properties/Mirtel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace study {

namespace {

constexpr double kKelvin = 273.15;

constexpr const char* kAmbientNotAboveZero =
    "Ошибка в задании t0. Температура окружающей среды должна быть выше 0 °C";
constexpr const char* kAmbientNotBelowCondensing =
    "Ошибка в задании t0. Температура окружающей среды не ниже температуры конденсации";
constexpr const char* kPumpsNotCounted =
    "Эксергетический анализ выполняется только с учетом работы насосов";

using tabl1::Point;
using tabl1::Process;
using tabl1::Stream;
using K = tabl1::ProcessKind;

const tabl1::ProcessGraph& graphOf(int scheme) {
    const tabl1::SchemeInfo* row = tabl1::findScheme(scheme);
    if (!row) throw std::out_of_range("no exergy table for scheme " + std::to_string(scheme));
    return row->processes;
}

// "Смешение: сепарат С": the joining stream's name with a small initial.
// In UTF-8 the capitals А … Я are D0 90 … D0 AF, their small letters
// D0 B0 … D0 BF and D1 80 … D1 8F.
std::string mixingName(const char* stream) {
    std::string name(stream);
    if (name.size() >= 2 && static_cast<unsigned char>(name[0]) == 0xD0) {
        const unsigned char second = static_cast<unsigned char>(name[1]);
        if (second >= 0x90 && second <= 0x9F) {  // А … П
            name[1] = static_cast<char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {  // Р … Я
            name[0] = static_cast<char>(0xD1);
            name[1] = static_cast<char>(second - 0x20);
        }
    }
    return "Смешение: " + name;
}

}  // namespace

// The property unit's S_PH goes through the backward equation T(p, h), which
// may miss the forward equations by the tolerance of that backward equation
// (a few hundredths of a kelvin): enough for T0·s to err by hundredths of a
// kJ/kg and for an ideal pump to seem to create exergy. Here the temperature
// is refined on the forward h(p, T) until both agree to rounding.
double stateEntropy(double p, double h) {
    using namespace mirtel;
    bool vapour = true;
    double Ts = 0;
    if (p < P_CRIT) {
        const double hf = HSW_P(p), hg = HSP_P(p);
        if (h >= hf && h <= hg) {
            const double x = (h - hf) / (hg - hf);
            return SSW_P(p) + x * (SSP_P(p) - SSW_P(p));
        }
        vapour = h > hg;
        Ts = TS_P(p);
    }
    // One-sided differences away from the saturation line keep every trial
    // on the state's own side of it.
    const double side = vapour ? 1 : -1;
    const double dT = side * 1e-4;
    const auto onSide = [&](double T) {
        if (p >= P_CRIT) return T;
        return vapour ? std::max(T, Ts + 1e-9) : std::min(T, Ts - 1e-9);
    };
    double T = onSide(T_PH(p, h));
    for (int k = 0; k < 20; ++k) {
        const double f = h_pt(p, T) - h;
        const double cp = (h_pt(p, T + dT) - (f + h)) / dT;
        const double step = f / cp;
        T = onSide(T - step);
        if (std::abs(step) < 1e-12 * (1 + std::abs(T))) break;
    }
    return S_PT(p, T);
}

namespace {

double entropyAt(double p, double h) { return stateEntropy(p, h); }

// A state as the analysis needs it.
struct State {
    double p, h, s, flow;
};

class States {
public:
    explicit States(const std::vector<tabl1::StatePoint>& points) : points_(points) {}

    State at(Point point) const {
        const auto found = std::find_if(points_.begin(), points_.end(),
                                        [point](const tabl1::StatePoint& p) { return p.point == point; });
        if (found == points_.end())
            throw std::invalid_argument(std::string("the exergy table needs the state \"") +
                                        tabl1::pointName(point) + "\"");
        return {found->p, found->h, entropyAt(found->p, found->h), found->flow};
    }

    // A stream carries the flow of its later state; the boiler heats all the
    // feed water, of which the fresh steam is only a part.
    double flow(const Process& p, const Stream& s) const {
        return at(p.kind == K::Boiler ? s.from : s.to).flow;
    }

private:
    const std::vector<tabl1::StatePoint>& points_;
};


// What a process takes in less what it gives out: enthalpy, and entropy the
// other way round (what it produces). The flow exergy it gives up is then
// dH + T0·dS, the reference state cancelling where mass is conserved.
struct Change {
    double dH = 0;
    double dS = 0;

    void through(double flow, const State& in, const State& out) {
        dH += flow * (in.h - out.h);
        dS += flow * (out.s - in.s);
    }
    double exergy(double T0) const { return dH + T0 * dS; }
};

class Analysis {
public:
    Analysis(const tabl1::ProcessGraph& graph, const States& states, double ambient)
        : graph_(graph), states_(states), ambient_(ambient), T0_(ambient + kKelvin) {}

    PassExergy run() {
        out_.ambient = ambient_;
        out_.boilerSteam = states_.at(Point::Feed).flow;
        joining_ = tabl1::joiningStreams(graph_);
        for (const Process& p : graph_) apply(p);
        // The supplied lines lead, the rest follow the steam.
        std::stable_partition(out_.lines.begin(), out_.lines.end(), [](const ExergyLine& l) {
            return l.kind == ExergyKind::Boiler || l.kind == ExergyKind::Reheater;
        });
        return out_;
    }

private:
    void line(ExergyKind kind, const std::string& name, double value) {
        out_.lines.push_back({kind, name, value});
        if (isDestruction(kind)) out_.destroyed += value;
    }

    void apply(const Process& p) {
        switch (p.kind) {
            case K::Boiler: supply(ExergyKind::Boiler, p); return;
            case K::GasReheat: supply(ExergyKind::Reheater, p); return;
            case K::Expansion: expand(p); return;
            case K::Pump: compress(p); return;
            case K::Separation: destroy(ExergyKind::Separator, p); return;
            case K::SteamReheat: reheat(p); return;
            case K::PressureDrop: destroy(ExergyKind::PressureDrop, p); return;
            case K::Mixing: mix(p); return;
            case K::Condensation: {
                const double carried = change(p).exergy(T0_);
                out_.condenser = carried;
                line(ExergyKind::Condenser, p.name, carried);
                return;
            }
            // A state under another name, and a flow taken off unchanged,
            // lose nothing.
            case K::Passage:
            case K::Branch: return;
        }
    }

    Change change(const Process& p) const {
        Change c;
        c.through(states_.flow(p, p.main), states_.at(p.main.from), states_.at(p.main.to));
        if (p.second)
            c.through(states_.flow(p, *p.second), states_.at(p.second->from),
                      states_.at(p.second->to));
        return c;
    }

    void destroy(ExergyKind kind, const Process& p) { line(kind, p.name, change(p).exergy(T0_)); }

    void expand(const Process& p) {
        const Change c = change(p);
        out_.netWork += c.dH;
        line(ExergyKind::Section, p.name, T0_ * c.dS);
    }

    void compress(const Process& p) {
        const Change c = change(p);
        const State from = states_.at(p.main.from), to = states_.at(p.main.to);
        if (c.dH == 0 && to.p > from.p) throw terba::Failure(kPumpsNotCounted);
        out_.netWork += c.dH;
        line(ExergyKind::Pump, p.name, T0_ * c.dS);
    }

    // A heater that also loses pressure heats at its inlet pressure and then
    // throttles to its outlet, so that the path loss shows apart.
    struct Split {
        State heated;  // at the inlet pressure with the outlet enthalpy
        bool drops;
    };
    Split split(const Stream& heated) const {
        const State in = states_.at(heated.from), out = states_.at(heated.to);
        if (!(out.p < in.p)) return {out, false};
        return {{in.p, out.h, entropyAt(in.p, out.h), out.flow}, true};
    }

    void dropAfter(const Process& p, const Split& s) {
        if (!s.drops) return;
        Change c;
        c.through(states_.flow(p, p.main), s.heated, states_.at(p.main.to));
        line(ExergyKind::PressureDrop, std::string("Потеря давления в ") + p.name, c.exergy(T0_));
    }

    void supply(ExergyKind kind, const Process& p) {
        const Split s = split(p.main);
        Change c;
        c.through(states_.flow(p, p.main), states_.at(p.main.from), s.heated);
        const double gained = -c.exergy(T0_);
        out_.supplied += gained;
        line(kind, p.name, gained);
        dropAfter(p, s);
    }

    void reheat(const Process& p) {
        const Split s = split(p.main);
        Change c;
        c.through(states_.flow(p, p.main), states_.at(p.main.from), s.heated);
        c.through(states_.flow(p, *p.second), states_.at(p.second->from),
                  states_.at(p.second->to));
        line(ExergyKind::SteamReheater, p.name, c.exergy(T0_));
        dropAfter(p, s);
    }

    // The condensate behind its pump starts the feed water; each joining
    // stream and the mixture so far become one stream at the feed water's
    // pressure, and the last joining gives the feed water itself.
    void mix(const Process& p) {
        if (std::find(joining_.begin(), joining_.end(), &p) == joining_.end()) {
            mixture_ = states_.at(p.main.from);
            return;
        }
        const State joining = states_.at(p.main.from);
        const State feed = states_.at(Point::Feed);
        State mixed = feed;
        if (++mixed_ < joining_.size()) {
            const double flow = mixture_.flow + joining.flow;
            const double h = (mixture_.flow * mixture_.h + joining.flow * joining.h) / flow;
            mixed = {feed.p, h, entropyAt(feed.p, h), flow};
        }
        Change c;
        c.through(mixture_.flow, mixture_, mixed);
        c.through(joining.flow, joining, mixed);
        line(ExergyKind::Mixing, mixingName(tabl1::streamName(graph_, p)), c.exergy(T0_));
        mixture_ = mixed;
    }

    const tabl1::ProcessGraph& graph_;
    const States& states_;
    double ambient_, T0_;
    PassExergy out_;
    std::vector<const Process*> joining_;
    State mixture_{};
    std::size_t mixed_ = 0;
};

void checkAmbient(double ambient, const States& states) {
    if (!(ambient > 0)) throw terba::Failure(kAmbientNotAboveZero);
    if (!(ambient < mirtel::TS_P(states.at(Point::Condensate).p)))
        throw terba::Failure(kAmbientNotBelowCondensing);
}

}  // namespace

double flowExergy(double h, double s, double ambient) {
    const double h0 = mirtel::h_pt(kAmbientPressure, ambient);
    const double s0 = mirtel::S_PT(kAmbientPressure, ambient);
    return (h - h0) - (ambient + kKelvin) * (s - s0);
}

std::optional<PassExergy> passExergy(int scheme, const std::vector<tabl1::StatePoint>& points,
                                     double ambient) {
    const tabl1::ProcessGraph& graph = graphOf(scheme);
    if (points.empty()) return std::nullopt;
    const States states(points);
    checkAmbient(ambient, states);
    return Analysis(graph, states, ambient).run();
}

ExergyAnalysis exergyAnalysis(int scheme, const tabl1::StatePointLog& log, double ambient) {
    return {passExergy(scheme, log.thermal, ambient), passExergy(scheme, log.internal, ambient)};
}

bool isDestruction(ExergyKind kind) {
    switch (kind) {
        case ExergyKind::Boiler:
        case ExergyKind::Reheater:
        case ExergyKind::Condenser: return false;
        default: return true;
    }
}

const char* exergyKindWord(ExergyKind kind) {
    switch (kind) {
        case ExergyKind::Boiler: return "boiler";
        case ExergyKind::Reheater: return "reheater";
        case ExergyKind::Section: return "section";
        case ExergyKind::Pump: return "pump";
        case ExergyKind::Separator: return "separator";
        case ExergyKind::SteamReheater: return "steamReheater";
        case ExergyKind::PressureDrop: return "pressureDrop";
        case ExergyKind::Mixing: return "mixing";
        case ExergyKind::Condenser: return "condenser";
    }
    return "";
}

}  // namespace study

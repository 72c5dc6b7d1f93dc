#include "Exergy.h"

#include "base/Failure.h"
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

// What a process does with the exergy it is given up.
enum class ProcessKind {
    Boiler,         // heat of the flue gas: supplies
    GasReheater,    // the same, on the way between cylinders
    Section,        // expansion: delivers work
    Pump,           // compression: takes work
    Separator,      // splits wet steam into dry steam and water
    SteamReheater,  // heating steam condenses on the heated steam
    PressureDrop,   // throttling along a path
    Mixing,         // a stream joins the feed water
    Condenser,      // to the cooling water
};

// States of the scheme tables, as the calculators name them.
namespace point {
constexpr const char* fresh = "Свежий пар";
constexpr const char* feed = "Питательная вода";
constexpr const char* condensate = "Конденсатор";
constexpr const char* pumped = "После насоса";
constexpr const char* bleedChamber = "Камера отбора";
constexpr const char* bleed = "Отбор на ПП1";
constexpr const char* hpExit = "Выход ЦВД";
constexpr const char* ipIn = "Вход ЦСД";
constexpr const char* ipExit = "Выход ЦСД";
constexpr const char* lpIn = "Вход ЦНД";
constexpr const char* lpExit = "Выход ЦНД";
}  // namespace point

// A stream through a process from one state to another. Its flow is that of
// `flowOf`, or of `to` when none is named: the HP cylinder's part below the
// bleed carries only the steam that reaches its exit.
struct Stream {
    const char* from;
    const char* to;
    const char* flowOf = nullptr;
};

// One process of a scheme. `main` is the working fluid's stream (the heated
// steam of a steam reheater, the dry steam of a separator); `second` the
// heating steam of a steam reheater or the water of a separator. A Mixing
// process names the joining stream in `main.from` only: the feed water it
// joins is the mixture of the streams before it, starting from the
// condensate behind its pump and ending in the feed water.
struct Process {
    ProcessKind kind;
    const char* name;
    Stream main;
    std::optional<Stream> second = std::nullopt;
};

using Table = std::vector<Process>;

Process section(const char* name, const char* from, const char* to) {
    return {ProcessKind::Section, name, {from, to}};
}
Process drop(const char* name, const char* from, const char* to) {
    return {ProcessKind::PressureDrop, name, {from, to}};
}
Process pump(const char* name, const char* from, const char* to) {
    return {ProcessKind::Pump, name, {from, to}};
}
Process separator(const char* name, const char* inlet, const char* steam, const char* water) {
    return {ProcessKind::Separator, name, {inlet, steam}, Stream{inlet, water}};
}
Process steamReheater(const char* name, Stream heated, Stream heating) {
    return {ProcessKind::SteamReheater, name, heated, heating};
}
Process mixing(const char* name, const char* joining) {
    return {ProcessKind::Mixing, name, {joining, point::feed}};
}

const Process kBoiler{ProcessKind::Boiler, "Котел", {point::feed, point::fresh, point::feed}};
const Process kCondensatePump = pump("Насос К", point::condensate, point::pumped);

Process condenser(const char* exhaust) {
    return {ProcessKind::Condenser, "Конденсатор", {exhaust, point::condensate}};
}

// The separator, its pump and its mixing into the feed water.
struct SeparatorNames {
    const char* name;   // "Сепаратор С", …
    const char* inlet;
    const char* steam;
    const char* water;
    const char* pumped;
};
const SeparatorNames kSep{"Сепаратор С", "Вход С", "После С", "Сепарат С", "После насоса С"};
const SeparatorNames kSep1{"Сепаратор С1", "Вход С1", "После С1", "Сепарат С1", "После насоса С1"};
const SeparatorNames kSep2{"Сепаратор С2", "Вход С2", "После С2", "Сепарат С2", "После насоса С2"};

const Process kSepPump = pump("Насос С", kSep.water, kSep.pumped);
const Process kSep1Pump = pump("Насос С1", kSep1.water, kSep1.pumped);
const Process kSep2Pump = pump("Насос С2", kSep2.water, kSep2.pumped);
const Process kBleedPump = pump("Насос ПП1", "Конденсат ПП1", "После насоса ПП1");

// The exhaust of a cylinder through its separator to the next inlet.
void addSeparator(Table& t, const SeparatorNames& s, const char* exhaust, const char* next,
                  const char* dropIn, const char* dropOut) {
    t.push_back(drop(dropIn, exhaust, s.inlet));
    t.push_back(separator(s.name, s.inlet, s.steam, s.water));
    if (next) t.push_back(drop(dropOut, s.steam, next));
}

// The separator and two-stage reheat of schemes 7 and 9, up to `next`.
void addTwoStageReheat(Table& t, const SeparatorNames& s, const char* dropIn, const char* next,
                       const char* dropOut) {
    t.push_back(section("ЦВД до отбора", point::fresh, point::bleedChamber));
    t.push_back({ProcessKind::Section, "ЦВД после отбора",
                 {point::bleedChamber, point::hpExit, point::hpExit}});
    addSeparator(t, s, point::hpExit, nullptr, dropIn, nullptr);
    t.push_back(steamReheater("ПП1", {s.steam, "После ПП1"}, Stream{point::bleed, "Конденсат ПП1"}));
    t.push_back(steamReheater("ПП2", {"После ПП1", "После ПП2"},
                              Stream{"Греющий пар ПП2", "Конденсат ПП2"}));
    t.push_back(drop(dropOut, "После ПП2", next));
}

Table schemeTable(int scheme) {
    Table t{kBoiler};
    switch (scheme) {
        case 1:
            t.push_back(section("Турбина", point::fresh, "Выход турбины"));
            t.push_back(condenser("Выход турбины"));
            t.push_back(kCondensatePump);
            return t;
        case 2:
            t.push_back(section("ЦВД", point::fresh, point::hpExit));
            t.push_back({ProcessKind::GasReheater, "ПП", {point::hpExit, "После ПП"}});
            t.push_back(drop("Потеря давления ПП–ЦНД", "После ПП", point::lpIn));
            break;
        case 3:
            t.push_back(section("ЦВД", point::fresh, point::hpExit));
            t.push_back({ProcessKind::GasReheater, "ПП1", {point::hpExit, "После ПП1"}});
            t.push_back(section("ЦСД", point::ipIn, point::ipExit));
            t.push_back({ProcessKind::GasReheater, "ПП2", {point::ipExit, "После ПП2"}});
            t.push_back(drop("Потеря давления ПП2–ЦНД", "После ПП2", point::lpIn));
            break;
        case 4:
            t.push_back(section("ЦВД", point::fresh, point::hpExit));
            addSeparator(t, kSep, point::hpExit, point::lpIn, "Потеря давления ЦВД–С",
                         "Потеря давления С–ЦНД");
            t.push_back(kSepPump);
            break;
        case 5:
            t.push_back(section("ЦВД", point::fresh, point::hpExit));
            addSeparator(t, kSep1, point::hpExit, point::ipIn, "Потеря давления ЦВД–С1",
                         "Потеря давления С1–ЦСД");
            t.push_back(section("ЦСД", point::ipIn, point::ipExit));
            addSeparator(t, kSep2, point::ipExit, point::lpIn, "Потеря давления ЦСД–С2",
                         "Потеря давления С2–ЦНД");
            t.push_back(kSep1Pump);
            t.push_back(kSep2Pump);
            break;
        case 6:
            t.push_back(section("ЦВД", point::fresh, point::hpExit));
            addSeparator(t, kSep, point::hpExit, nullptr, "Потеря давления ЦВД–С", nullptr);
            t.push_back(steamReheater("ПП", {kSep.steam, "После ПП"},
                                      Stream{"Греющий пар ПП", "Конденсат ПП"}));
            t.push_back(drop("Потеря давления ПП–ЦНД", "После ПП", point::lpIn));
            t.push_back(kSepPump);
            break;
        case 7:
            addTwoStageReheat(t, kSep, "Потеря давления ЦВД–С", point::lpIn,
                              "Потеря давления ПП2–ЦНД");
            t.push_back(kSepPump);
            t.push_back(kBleedPump);
            break;
        case 8:
            t.push_back(section("ЦВД", point::fresh, point::hpExit));
            t.push_back(steamReheater("ПП", {point::hpExit, "После ПП"},
                                      Stream{"Греющий пар ПП", "Конденсат ПП"}));
            t.push_back(drop("Потеря давления ПП–ЦНД", "После ПП", point::lpIn));
            break;
        case 9:
            addTwoStageReheat(t, kSep1, "Потеря давления ЦВД–С1", point::ipIn,
                              "Потеря давления ПП2–ЦСД");
            t.push_back(section("ЦСД", point::ipIn, point::ipExit));
            addSeparator(t, kSep2, point::ipExit, point::lpIn, "Потеря давления ЦСД–С2",
                         "Потеря давления С2–ЦНД");
            t.push_back(kSep1Pump);
            t.push_back(kSep2Pump);
            t.push_back(kBleedPump);
            break;
        default:
            throw std::out_of_range("no exergy table for scheme " + std::to_string(scheme));
    }
    // Every scheme but the first ends in the LP cylinder and the condenser;
    // the drains then join the feed water in the order the energy balance
    // lists them.
    t.push_back(section("ЦНД", point::lpIn, point::lpExit));
    t.push_back(condenser(point::lpExit));
    t.push_back(kCondensatePump);
    switch (scheme) {
        case 4: t.push_back(mixing("Смешение: сепарат С", kSep.pumped)); break;
        case 5:
            t.push_back(mixing("Смешение: сепарат С1", kSep1.pumped));
            t.push_back(mixing("Смешение: сепарат С2", kSep2.pumped));
            break;
        case 6:
            t.push_back(mixing("Смешение: сепарат С", kSep.pumped));
            t.push_back(mixing("Смешение: конденсат ПП", "Конденсат ПП"));
            break;
        case 7:
            t.push_back(mixing("Смешение: сепарат С", kSep.pumped));
            t.push_back(mixing("Смешение: конденсат ПП1", "После насоса ПП1"));
            t.push_back(mixing("Смешение: конденсат ПП2", "Конденсат ПП2"));
            break;
        case 8: t.push_back(mixing("Смешение: конденсат ПП", "Конденсат ПП")); break;
        case 9:
            t.push_back(mixing("Смешение: сепарат С1", kSep1.pumped));
            t.push_back(mixing("Смешение: конденсат ПП1", "После насоса ПП1"));
            t.push_back(mixing("Смешение: конденсат ПП2", "Конденсат ПП2"));
            t.push_back(mixing("Смешение: сепарат С2", kSep2.pumped));
            break;
        default: break;
    }
    return t;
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

    State at(const char* name) const {
        const auto found = std::find_if(points_.begin(), points_.end(),
                                        [name](const tabl1::StatePoint& p) { return p.name == name; });
        if (found == points_.end())
            throw std::invalid_argument(std::string("the exergy table needs the state \"") + name +
                                        "\"");
        return {found->p, found->h, entropyAt(found->p, found->h), found->flow};
    }

    double flow(const Stream& s) const { return at(s.flowOf ? s.flowOf : s.to).flow; }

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
    Analysis(const States& states, double ambient) : states_(states), ambient_(ambient),
        T0_(ambient + kKelvin) {}

    PassExergy run(const Table& table) {
        out_.ambient = ambient_;
        out_.boilerSteam = states_.at(point::feed).flow;
        const State pumped = states_.at(point::pumped);
        mixture_ = pumped;
        mixings_ = static_cast<int>(std::count_if(table.begin(), table.end(), [](const Process& p) {
            return p.kind == ProcessKind::Mixing;
        }));
        for (const Process& p : table) apply(p);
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
            case ProcessKind::Boiler: supply(ExergyKind::Boiler, p); return;
            case ProcessKind::GasReheater: supply(ExergyKind::Reheater, p); return;
            case ProcessKind::Section: expand(p); return;
            case ProcessKind::Pump: compress(p); return;
            case ProcessKind::Separator: destroy(ExergyKind::Separator, p); return;
            case ProcessKind::SteamReheater: reheat(p); return;
            case ProcessKind::PressureDrop: destroy(ExergyKind::PressureDrop, p); return;
            case ProcessKind::Mixing: mix(p); return;
            case ProcessKind::Condenser: {
                const double carried = change(p).exergy(T0_);
                out_.condenser = carried;
                line(ExergyKind::Condenser, p.name, carried);
                return;
            }
        }
    }

    Change change(const Process& p) const {
        Change c;
        c.through(states_.flow(p.main), states_.at(p.main.from), states_.at(p.main.to));
        if (p.second)
            c.through(states_.flow(*p.second), states_.at(p.second->from), states_.at(p.second->to));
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
        c.through(states_.flow(p.main), s.heated, states_.at(p.main.to));
        line(ExergyKind::PressureDrop, std::string("Потеря давления в ") + p.name, c.exergy(T0_));
    }

    void supply(ExergyKind kind, const Process& p) {
        const Split s = split(p.main);
        Change c;
        c.through(states_.flow(p.main), states_.at(p.main.from), s.heated);
        const double gained = -c.exergy(T0_);
        out_.supplied += gained;
        line(kind, p.name, gained);
        dropAfter(p, s);
    }

    void reheat(const Process& p) {
        const Split s = split(p.main);
        Change c;
        c.through(states_.flow(p.main), states_.at(p.main.from), s.heated);
        c.through(states_.flow(*p.second), states_.at(p.second->from), states_.at(p.second->to));
        line(ExergyKind::SteamReheater, p.name, c.exergy(T0_));
        dropAfter(p, s);
    }

    // The joining stream and the mixture so far become one stream at the
    // feed water's pressure; the last mixing gives the feed water itself.
    void mix(const Process& p) {
        const State joining = states_.at(p.main.from);
        const State feed = states_.at(point::feed);
        State mixed = feed;
        if (++mixed_ < mixings_) {
            const double flow = mixture_.flow + joining.flow;
            const double h = (mixture_.flow * mixture_.h + joining.flow * joining.h) / flow;
            mixed = {feed.p, h, entropyAt(feed.p, h), flow};
        }
        Change c;
        c.through(mixture_.flow, mixture_, mixed);
        c.through(joining.flow, joining, mixed);
        line(ExergyKind::Mixing, p.name, c.exergy(T0_));
        mixture_ = mixed;
    }

    const States& states_;
    double ambient_, T0_;
    PassExergy out_;
    State mixture_{};
    int mixings_ = 0, mixed_ = 0;
};

void checkAmbient(double ambient, const States& states) {
    if (!(ambient > 0)) throw terba::Failure(kAmbientNotAboveZero);
    if (!(ambient < mirtel::TS_P(states.at(point::condensate).p)))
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
    const Table table = schemeTable(scheme);
    if (points.empty()) return std::nullopt;
    const States states(points);
    checkAmbient(ambient, states);
    return Analysis(states, ambient).run(table);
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

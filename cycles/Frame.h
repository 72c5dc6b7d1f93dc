// What every calculator of this unit shares: the fresh-steam state, the two
// passes over the cycle, pump work, the exit-wetness rule, the ideal
// separator and the reheater outlet. Private to the unit.
#pragma once

#include "Tabl1.h"

#include <optional>

namespace tabl1::frame {

// Above this fresh-steam pressure h0 is always h(P0, T0), the wetness of an
// exit is not evaluated and the steam-reheat schemes give up at once. It is
// deliberately a little above the critical pressure.
inline constexpr double kSupercritical = 22.08;  // MPa

// Fresh-steam enthalpy h0, kJ/kg: dry saturated at P0 when FreshSteam is 1
// (or less), h(P0, T0) otherwise and always above 22.08 MPa.
double freshSteamEnthalpy(double P0, double T0, double FreshSteam);

// Its temperature, °C, by the same rule: ts(P0) or T0 as given.
double freshSteamTemperature(double P0, double T0, double FreshSteam);

// The inputs that both passes of one call share.
struct Frame {
    double WetnessCoef;
    double PumpWork;  // 0: pumps are not counted
    double P0;
    double T0;          // the fresh steam as given, for its logged state
    double FreshSteam;
    double KPDnas;
    const MessageSink& show;
    CycleObserver* observer;  // may be null
};

// One pass over the cycle. The thermal pass is the ideal cycle: isentropic
// sections, nominal pressures, ideal pumps. The internal pass is the real
// one: real expansions, path losses, pump work divided by KPDnas.
class Pass {
public:
    Pass(PassKind kind, const Frame& frame) : kind_(kind), frame_(frame) {}

    bool internal() const { return kind_ == PassKind::Internal; }
    double P0() const { return frame_.P0; }

    // Exit enthalpy of one section, kJ/kg: h2s of OTSEK in the thermal
    // pass, h2 in the internal one; both call it with the section's own
    // efficiency.
    double expand(double P1, double h1, double KPDoi, double P2) const;

    // The exit enthalpy of this pass from an expansion computed once for
    // both passes: h2s in the thermal pass, h2 in the internal one.
    double exitOf(const Expansion& e) const { return internal() ? e.h2 : e.h2s; }

    // Work of pumping water from p up to P0, kJ per kg of water:
    // W(p) = (P0 − p)·v′(p)·1000, divided by KPDnas in the internal pass,
    // 0 when pump work is not counted.
    double pump(double p) const;

    // A pressure behind part of a path loss: the nominal P in the thermal
    // pass, (1 − share)·P in the internal one (share = k·d/n as a fraction).
    double lowered(double P, double share) const { return internal() ? (1 - share) * P : P; }

    void show(const char* message) const;

    // Reports a state to the observer, if any, with the states derived
    // from p and h.
    void point(Point at, double p, double h, double flow) const {
        if (frame_.observer) report(at, p, h, flow, false);
    }

    // Reports the fresh steam h0 at P0 (in the cycle, or heating a
    // reheater) at its own temperature, not at the one the backward
    // equation gives back from h0.
    void freshPoint(Point at, double h0, double flow) const {
        if (frame_.observer) report(at, frame_.P0, h0, flow, true);
    }

private:
    void report(Point at, double p, double h, double flow, bool fresh) const;

    PassKind kind_;
    const Frame& frame_;
};

// A cylinder's exit as the wetness rule needs it.
struct CylinderExit {
    double p;  // nominal exit pressure
    double h;  // exit enthalpy of the pass
};

// What one pass delivers: its efficiency and the exits of the cylinders
// whose wetness the scheme reports.
struct PassResult {
    double efficiency;
    CylinderExit VD;
    std::optional<CylinderExit> SD;
    std::optional<CylinderExit> ND;
};

// A pass that stopped after showing a message gives no result.
using PassOutcome = std::optional<PassResult>;

// Wetness of steam of enthalpy h at p, as a fraction: 1 − (h − h′)/(h″ − h′).
double wetness(double p, double h);

// Exit wetness of a cylinder: 0 above 22.08 MPa, else the wetness at the
// nominal exit pressure; not clamped, so superheated steam gives a negative
// value.
void writeExitWetness(std::optional<double>& field, const CylinderExit& exit);

// Runs the thermal pass, writes KPDt, runs the internal pass, writes the
// exit wetness and KPDi. A pass that stops leaves the rest unwritten.
template <class OnePass>
void runPasses(const Frame& frame, CycleResult& r, OnePass&& onePass) {
    const PassOutcome thermal = onePass(Pass(PassKind::Thermal, frame));
    if (!thermal) return;
    r.KPDt = thermal->efficiency;

    const PassOutcome real = onePass(Pass(PassKind::Internal, frame));
    if (!real) return;
    writeExitWetness(r.YkVD, real->VD);
    if (real->SD) writeExitWetness(r.YkSD, *real->SD);
    if (real->ND) writeExitWetness(r.YkND, *real->ND);
    r.KPDi = real->efficiency;
}

// Saturated water and dry saturated steam at one pressure, kJ/kg.
struct Saturation {
    double hf;  // h′
    double hg;  // h″
};
Saturation saturationAt(double p);

// Water that an ideal separator removes from `flow` kg of steam of enthalpy
// h, per kg of fresh steam, at the separator's saturation state. Negative
// when the steam is superheated.
inline double separatedWater(double flow, double h, const Saturation& at) {
    return flow * (h - at.hg) / (at.hf - at.hg);
}

// The condensate leaving the condenser (saturated water of enthalpy hfPk)
// and the same water behind its pump (pump work Wk per kg), `flow` kg of it.
void reportCondensate(const Pass& pass, double Pk, double hfPk, double Wk, double flow);

// Enthalpy of steam reheated to T at p. A reheater can deliver steam only
// above the saturation temperature: otherwise the pass shows `message` and
// gets nothing.
std::optional<double> reheatedSteam(const Pass& pass, double p, double T, const char* message);

}  // namespace tabl1::frame

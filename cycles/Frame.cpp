/*
 * Supplies the steps that the cycle calculators share: the fresh-steam state, section exits, pump
 * work, the reheater outlet and the exit wetness. A Pass keeps its kind and a reference to the
 * call's Frame, so the Frame must outlive it. The arithmetic uses plain enthalpies and pressures;
 * states reach the observer through report, which is entered only when an observer is set.
 */
#include "Frame.h"

#include "properties/Mirtel.h"

#include <cmath>

namespace tabl1::frame {

using namespace mirtel;

namespace {

// Both fresh-steam functions ask this one question, so h0 and its temperature follow the same
// rule. With FreshSteam 1, a P0 of 22.08 still takes the saturation branch and 22.09 takes T0.
bool atGivenTemperature(double P0, double FreshSteam) {
    return P0 > kSupercritical || FreshSteam > 1;
}

}  // namespace

double freshSteamEnthalpy(double P0, double T0, double FreshSteam) {
    if (atGivenTemperature(P0, FreshSteam)) return h_pt(P0, T0);
    return HSP_P(P0);
}

double freshSteamTemperature(double P0, double T0, double FreshSteam) {
    if (atGivenTemperature(P0, FreshSteam)) return T0;
    return TS_P(P0);
}

double Pass::expand(double P1, double h1, double KPDoi, double P2) const {
    const Expansion e = OTSEK(frame_.WetnessCoef, P1, h1, KPDoi, P2, frame_.show);
    return exitOf(e);
}

double Pass::pump(double p) const {
    if (frame_.PumpWork == 0) return 0;
    // MPa times m³/kg is MJ/kg, hence the 1000. From 0.005 to 6 MPa at 0.001 m³/kg the work is
    // about 6 kJ/kg; a KPDnas of 0.8 makes it 7.5.
    const double W = (frame_.P0 - p) * VSW_P(p) * 1000;
    return internal() ? W / frame_.KPDnas : W;
}

void Pass::show(const char* message) const { frame_.show(message); }

namespace {

// A derived value, or nothing where the property unit refuses the state or
// the arithmetic does not give a number.
template <class F>
std::optional<double> derived(F&& f) {
    try {
        const double value = f();
        if (std::isfinite(value)) return value;
    } catch (const PropertyError&) {
    }
    return std::nullopt;
}

}  // namespace

// Watching must leave the computation as it was: the floating-point flags
// that a study tests afterwards are restored, and the property unit's
// warnings about these extra states are not passed on.
void Pass::report(Point at, double p, double h, double flow, bool fresh) const {
    StatePoint point{at, pointName(at), p, h, flow, {}, {}, {}};
    {
        // Both objects live only in this block, so the observer called after it does not run under
        // them.
        const FloatingPointRecordKept kept;
        const ScopedWarningSink quiet([](const std::string&) {});
        point.t = derived([&] {
            return fresh ? freshSteamTemperature(frame_.P0, frame_.T0, frame_.FreshSteam)
                         : T_PH(p, h);
        });
        point.s = derived([&] { return S_PH(p, h); });
        if (p < P_CRIT) {
            const auto x = derived([&] {
                const Saturation sat = saturationAt(p);
                return (h - sat.hf) / (sat.hg - sat.hf);
            });
            // With hf 500 and hg 2700, an h of 2800 gives 1.045: superheated, so x stays empty.
            if (x && *x >= 0 && *x <= 1) point.x = x;
        }
    }
    frame_.observer->point(kind_, point);
}

double wetness(double p, double h) {
    const double hf = HSW_P(p);
    return 1 - (h - hf) / (HSP_P(p) - hf);
}

void writeExitWetness(std::optional<double>& field, const CylinderExit& exit) {
    field = 0.0;
    if (exit.p <= kSupercritical) field = wetness(exit.p, exit.h);
}

Saturation saturationAt(double p) { return {HSW_P(p), HSP_P(p)}; }

void reportCondensate(const Pass& pass, double Pk, double hfPk, double Wk, double flow) {
    pass.point(Point::Condensate, Pk, hfPk, flow);
    pass.point(Point::Pumped, pass.P0(), hfPk + Wk, flow);
}

std::optional<double> reheatedSteam(const Pass& pass, double p, double T, const char* message) {
    // T equal to saturation is refused too, since p and T alone do not then tell water from steam.
    // Above P_CRIT there is no saturation line and the test is skipped.
    if (p <= P_CRIT && T <= TS_P(p)) {
        pass.show(message);
        return std::nullopt;
    }
    return h_pt(p, T);
}

}  // namespace tabl1::frame

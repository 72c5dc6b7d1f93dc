#include "Frame.h"

#include "Mirtel.h"

namespace tabl1::frame {

using namespace mirtel;

double freshSteamEnthalpy(double P0, double T0, double FreshSteam) {
    if (P0 > kSupercritical || FreshSteam > 1) return h_pt(P0, T0);
    return HSP_P(P0);
}

double Pass::expand(double P1, double h1, double KPDoi, double P2) const {
    const Expansion e = OTSEK(frame_.WetnessCoef, P1, h1, KPDoi, P2, frame_.show);
    return internal() ? e.h2 : e.h2s;
}

double Pass::pump(double p) const {
    if (frame_.PumpWork == 0) return 0;
    const double W = (frame_.P0 - p) * VSW_P(p) * 1000;
    return internal() ? W / frame_.KPDnas : W;
}

void Pass::show(const char* message) const { frame_.show(message); }

double wetness(double p, double h) {
    const double hf = HSW_P(p);
    return 1 - (h - hf) / (HSP_P(p) - hf);
}

void writeExitWetness(std::optional<double>& field, const CylinderExit& exit) {
    field = 0.0;
    if (exit.p <= kSupercritical) field = wetness(exit.p, exit.h);
}

Saturation saturationAt(double p) { return {HSW_P(p), HSP_P(p)}; }

std::optional<double> reheatedSteam(const Pass& pass, double p, double T, const char* message) {
    if (p <= P_CRIT && T <= TS_P(p)) {
        pass.show(message);
        return std::nullopt;
    }
    return h_pt(p, T);
}

}  // namespace tabl1::frame

// Scheme 1: fresh steam, one turbine, condenser, feed pump.
#include "Frame.h"
#include "Mirtel.h"

namespace tabl1 {

using namespace frame;
using mirtel::HSW_P;

namespace {

PassOutcome rankinePass(const Pass& pass, double h0, double Pk, double KPDoiW) {
    const double h2 = pass.expand(pass.P0(), h0, KPDoiW, Pk);
    const double W = pass.pump(Pk);
    const double hfw = HSW_P(Pk) + W;
    return PassResult{(h0 - h2 - W) / (h0 - hfw), {Pk, h2}, {}, {}};
}

}  // namespace

void KPD_REN(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double KPDoiW, double KPDnas, CycleResult& r, const MessageSink& show) {
    const Frame frame{WetnessCoef, PumpWork, P0, KPDnas, show};
    const double h0 = freshSteamEnthalpy(P0, T0, FreshSteam);
    runPasses(frame, r, [&](const Pass& pass) { return rankinePass(pass, h0, Pk, KPDoiW); });
}

}  // namespace tabl1

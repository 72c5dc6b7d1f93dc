// Scheme 1: fresh steam, one turbine, condenser, feed pump.
#include "Frame.h"
#include "properties/Mirtel.h"

namespace tabl1 {

using namespace frame;
using mirtel::HSW_P;

namespace {

PassOutcome rankinePass(const Pass& pass, double h0, double Pk, const Expansion& turbine) {
    const double h2 = pass.exitOf(turbine);
    const double W = pass.pump(Pk);
    const double hfPk = HSW_P(Pk);
    const double hfw = hfPk + W;

    pass.freshPoint(Point::Fresh, h0, 1);
    pass.point(Point::TurbineExit, Pk, h2, 1);
    reportCondensate(pass, Pk, hfPk, W, 1);
    pass.point(Point::Feed, pass.P0(), hfw, 1);
    return PassResult{(h0 - h2 - W) / (h0 - hfw), {Pk, h2}, {}, {}};
}

}  // namespace

void KPD_REN(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double KPDoiW, double KPDnas, CycleResult& r, const MessageSink& show,
             CycleObserver* observer) {
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const double h0 = freshSteamEnthalpy(P0, T0, FreshSteam);
    // One expansion serves both passes (its h2s the thermal, its h2 the
    // internal one), so its messages are shown once per call.
    const Expansion turbine = OTSEK(WetnessCoef, P0, h0, KPDoiW, Pk, show);
    runPasses(frame, r, [&](const Pass& pass) { return rankinePass(pass, h0, Pk, turbine); });
}

}  // namespace tabl1

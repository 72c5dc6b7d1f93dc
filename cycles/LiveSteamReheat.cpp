// Schemes 8 and 6: the HP exhaust is reheated by live steam before the LP
// cylinder, in scheme 6 after a separator. The heating steam (α per kg of HP
// steam) condenses at P0 and joins the feed water without a pump, so the
// boiler makes 1 + α.
#include "CycleMessages.h"
#include "Frame.h"
#include "properties/Mirtel.h"

namespace tabl1 {

using namespace frame;
using namespace msg;
using mirtel::HSW_P;
using mirtel::TS_P;

namespace {

// Shared by both schemes. dPspp is the whole path loss in per cent, of which each pass function
// takes its own shares; dTspp is how far the reheated steam stays below the saturation temperature
// at P0.
struct LiveSteamInputs {
    double h0, Pk, Prasd, KPDoiW, KPDoiN, dPspp, dTspp;
};

// Reheater exit behind half of the path loss.
PassOutcome reheatPass(const Pass& pass, const LiveSteamInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const double Trh = TS_P(pass.P0()) - in.dTspp;
    // Dividing by 200 takes half of the percentage: with Prasd 1 and dPspp 4 the internal pass has
    // Prh 0.98 and P_LP 0.96, while the thermal pass keeps 1 for both.
    const double Prh = pass.lowered(in.Prasd, in.dPspp / 200);
    const auto hrh = reheatedSteam(pass, Prh, Trh, kReheatTooLow);
    if (!hrh) return std::nullopt;
    const double hfP0 = HSW_P(pass.P0());
    // Heat balance of the reheater: what α kg of heating steam gives up equals the rise of 1 kg of
    // HP exhaust. With h0 2800, hfP0 1200, hHP 2500 and hrh 2940, α is 440 / 1600 = 0.275.
    const double alpha = (*hrh - hHP) / (in.h0 - hfP0);
    // Superheated fresh steam can leave the HP cylinder hotter than the
    // reheater outlet; a negative heating-steam flow means no such plant.
    if (alpha < 0) {
        pass.show(kHPExhaustHotter);
        return std::nullopt;
    }
    const double P_LP = pass.lowered(in.Prasd, in.dPspp / 100);
    const double hLP = pass.expand(P_LP, *hrh, in.KPDoiN, in.Pk);

    const double Wk = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    // Mean enthalpy of the two streams, weighted by flow. With α 0.275, hfP0 1200 and hfPk + Wk
    // 146 it is (330 + 146) / 1.275 = 373.3.
    const double hfw = (hfP0 * alpha + hfPk + Wk) / (1 + alpha);
    const double work = (in.h0 - hHP) + (*hrh - hLP) - Wk;
    // The boiler heats 1 + α kg, but only 1 kg does work in the cylinders. Both sums are per kg of
    // HP steam, so their ratio needs no further scaling.
    const double heat = (in.h0 - hfw) * (1 + alpha);

    // Fresh counts only the steam to the HP cylinder; the heating steam is reported apart with
    // flow α, and the two add up to the feed's 1 + α.
    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::HPExit, in.Prasd, hHP, 1);
    pass.point(Point::Reheated, Prh, *hrh, 1);
    pass.point(Point::LPInlet, P_LP, *hrh, 1);
    pass.point(Point::LPExit, in.Pk, hLP, 1);
    pass.freshPoint(Point::HeatingSteam, in.h0, alpha);
    pass.point(Point::HeatingCondensate, pass.P0(), hfP0, alpha);
    reportCondensate(pass, in.Pk, hfPk, Wk, 1);
    pass.point(Point::Feed, pass.P0(), hfw, 1 + alpha);
    return PassResult{work / heat, {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

// Separator behind a third of the path loss, reheater exit behind two thirds.
PassOutcome separateReheatPass(const Pass& pass, const LiveSteamInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    // Dividing by 300 takes a third of the percentage. With Prasd 1 and dPspp 6 the internal pass
    // has Ps 0.98, Prh 0.96 and P_LP 0.94.
    const double Ps = pass.lowered(in.Prasd, in.dPspp / 300);
    const Saturation sep = saturationAt(Ps);
    // With hHP 2500, hg 2770 and hf 750, y is 270 / 2020 = 0.134. Exactly dry steam gives 0 and
    // passes the test below with no drain.
    const double y = separatedWater(1, hHP, sep);
    if (y < 0) {
        pass.show(kSeparatorSuperheated);
        return std::nullopt;
    }
    const double Trh = TS_P(pass.P0()) - in.dTspp;
    const double Prh = pass.lowered(in.Prasd, 2 * in.dPspp / 300);
    const auto hrh = reheatedSteam(pass, Prh, Trh, kReheatTooLow);
    if (!hrh) return std::nullopt;
    const double hfP0 = HSW_P(pass.P0());
    // Only 1 − y kg is reheated, and it starts from dry saturated steam, not from hHP. With y
    // 0.134, hrh 2940, hg 2770 and h0 − hfP0 1600, α is 170 · 0.866 / 1600 = 0.092.
    const double alpha = (*hrh - sep.hg) * (1 - y) / (in.h0 - hfP0);
    const double P_LP = pass.lowered(in.Prasd, in.dPspp / 100);
    const double hLP = pass.expand(P_LP, *hrh, in.KPDoiN, in.Pk);

    // The drain is pumped from Ps and the condensate from Pk, so each has its own work per kg and
    // is weighted by its own flow below.
    const double Wsep = pass.pump(Ps);
    const double Wk = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    // The weights α, y and 1 − y add up to 1 + α; a stream left out would break the energy
    // balance.
    const double hfw = (hfP0 * alpha + (sep.hf + Wsep) * y + (hfPk + Wk) * (1 - y)) / (1 + alpha);
    const double Wp = Wsep * y + Wk * (1 - y);
    // The full kilogram expands in the HP cylinder, but only 1 − y in the LP one. Wp is already
    // weighted.
    const double work = (in.h0 - hHP) + (*hrh - hLP) * (1 - y) - Wp;
    const double heat = (in.h0 - hfw) * (1 + alpha);

    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::HPExit, in.Prasd, hHP, 1);
    pass.point(Point::SepInlet, Ps, hHP, 1);
    pass.point(Point::SepSteam, Ps, sep.hg, 1 - y);
    pass.point(Point::SepWater, Ps, sep.hf, y);
    pass.point(Point::Reheated, Prh, *hrh, 1 - y);
    pass.point(Point::LPInlet, P_LP, *hrh, 1 - y);
    pass.point(Point::LPExit, in.Pk, hLP, 1 - y);
    pass.freshPoint(Point::HeatingSteam, in.h0, alpha);
    pass.point(Point::HeatingCondensate, pass.P0(), hfP0, alpha);
    reportCondensate(pass, in.Pk, hfPk, Wk, 1 - y);
    pass.point(Point::SepPumped, pass.P0(), sep.hf + Wsep, y);
    pass.point(Point::Feed, pass.P0(), hfw, 1 + alpha);
    // The wetness rule gets the nominal Prasd with hHP, not the separator pressure Ps.
    return PassResult{work / heat, {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

}  // namespace

// Above the limit the call returns before any property is computed: r keeps what the caller put
// there and no message is shown.
void KPD_PP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
            double KPDnas, CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    // The live-steam reheater needs a saturation temperature at P0.
    if (P0 > kSupercritical) return;
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const LiveSteamInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd,
                             KPDoiW, KPDoiN, dPspp, dTspp};
    runPasses(frame, r, [&](const Pass& pass) { return reheatPass(pass, in); });
}

void KPD_CPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
             double KPDnas, CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    // The same limit as in KPD_PP, also tested before h0 is computed and with r left untouched.
    if (P0 > kSupercritical) return;
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const LiveSteamInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd,
                             KPDoiW, KPDoiN, dPspp, dTspp};
    runPasses(frame, r, [&](const Pass& pass) { return separateReheatPass(pass, in); });
}

}  // namespace tabl1

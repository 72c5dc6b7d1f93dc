// Schemes 2 and 3: the exhaust of a cylinder goes back to the boiler and is
// reheated by the flue gas before the next cylinder. All steam passes every
// cylinder.
#include "CycleMessages.h"
#include "Frame.h"
#include "properties/Mirtel.h"

namespace tabl1 {

using namespace frame;
using namespace msg;
using mirtel::HSW_P;

namespace {

// Filled by position and all of one type, so the order here must match the initializer in KPD_GPP:
// a swap would still compile. h0 is found once, before the passes, so both start from the same
// enthalpy.
struct GasReheatInputs {
    double h0, Pk, Prasd, Tpp, KPDoiW, KPDoiN, dPspp;
};

// The reheater reaches Tpp at the nominal pressure; the loss follows at
// constant enthalpy.
PassOutcome onceReheatedPass(const Pass& pass, const GasReheatInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    // The test uses the nominal pressure in both passes, so the thermal pass already decides it
    // and the message is shown at most once per call.
    const auto hrh = reheatedSteam(pass, in.Prasd, in.Tpp, kTppTooLow);
    if (!hrh) return std::nullopt;
    // dPspp is in per cent. With Prasd 0.5 and dPspp 10 the internal pass enters the LP section at
    // 0.45 MPa, the thermal pass at 0.5.
    const double P_LP = pass.lowered(in.Prasd, in.dPspp / 100);
    const double hLP = pass.expand(P_LP, *hrh, in.KPDoiN, in.Pk);

    const double W = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    const double hfw = hfPk + W;
    // All terms are per kg of fresh steam. With h0 3400, hHP 2900, hrh 3500, hLP 2400, hfPk 140
    // and W 10, work is 500 + 1100 − 10 = 1590 and heat is 3250 + 600 = 3850, an efficiency of
    // 0.413. Heat less work must equal hLP − hfPk, here 2260, which checks any change to either
    // sum.
    const double work = (in.h0 - hHP) + (*hrh - hLP) - W;
    const double heat = (in.h0 - hfw) + (*hrh - hHP);

    // Points are reported after the last early return, so a refused pass reports none.
    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::HPExit, in.Prasd, hHP, 1);
    pass.point(Point::Reheated, in.Prasd, *hrh, 1);
    pass.point(Point::LPInlet, P_LP, *hrh, 1);
    pass.point(Point::LPExit, in.Pk, hLP, 1);
    reportCondensate(pass, in.Pk, hfPk, W, 1);
    pass.point(Point::Feed, pass.P0(), hfw, 1);
    // The empty braces leave SD unset, so runPasses does not touch YkSD: this scheme has no middle
    // cylinder.
    return PassResult{work / heat, {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

// Also filled by position; the order must match the initializer in KPD_GPP2.
struct TwiceReheatedInputs {
    double h0, Pk, Prasd, Prasd2, Tpp, Tpp2, KPDoiW, KPDoiS, KPDoiN, dPspp, dPspp2;
};

// Reheater 1 reaches Tpp behind its loss; reheater 2 reaches Tpp2 at the
// nominal pressure and loses pressure afterwards.
PassOutcome twiceReheatedPass(const Pass& pass, const TwiceReheatedInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const double P_IP = pass.lowered(in.Prasd, in.dPspp / 100);
    // The pressure behind the loss is tested, so the passes can differ: a Prasd above P_CRIT skips
    // the test in the thermal pass, while a P_IP lowered below it is compared with saturation in
    // the internal one.
    const auto hrh1 = reheatedSteam(pass, P_IP, in.Tpp, kTpp1TooLow);
    if (!hrh1) return std::nullopt;
    const double hIP = pass.expand(P_IP, *hrh1, in.KPDoiS, in.Prasd2);

    // Only the LP expansion starts from this pressure; the IP section expands to the nominal
    // Prasd2, where reheater 2 also works.
    const double P_LP = pass.lowered(in.Prasd2, in.dPspp2 / 100);
    const auto hrh2 = reheatedSteam(pass, in.Prasd2, in.Tpp2, kTpp2TooLow);
    if (!hrh2) return std::nullopt;
    const double hLP = pass.expand(P_LP, *hrh2, in.KPDoiN, in.Pk);

    const double W = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    const double hfw = hfPk + W;
    // As with one reheat, heat less work comes to hLP − hfPk: each reheat adds its rise to heat
    // and the following drop to work.
    const double work = (in.h0 - hHP) + (*hrh1 - hIP) + (*hrh2 - hLP) - W;
    const double heat = (in.h0 - hfw) + (*hrh1 - hHP) + (*hrh2 - hIP);

    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::HPExit, in.Prasd, hHP, 1);
    pass.point(Point::Reheated1, P_IP, *hrh1, 1);
    // The same state as Reheated1, because the loss was taken before the reheater.
    pass.point(Point::IPInlet, P_IP, *hrh1, 1);
    pass.point(Point::IPExit, in.Prasd2, hIP, 1);
    pass.point(Point::Reheated2, in.Prasd2, *hrh2, 1);
    pass.point(Point::LPInlet, P_LP, *hrh2, 1);
    pass.point(Point::LPExit, in.Pk, hLP, 1);
    reportCondensate(pass, in.Pk, hfPk, W, 1);
    pass.point(Point::Feed, pass.P0(), hfw, 1);
    return PassResult{work / heat, {in.Prasd, hHP}, CylinderExit{in.Prasd2, hIP},
                      CylinderExit{in.Pk, hLP}};
}

}  // namespace

void KPD_GPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double Tpp, double KPDoiW, double KPDoiN, double dPspp,
             double KPDnas, CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const GasReheatInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd, Tpp,
                             KPDoiW, KPDoiN, dPspp};
    // The lambda holds references to locals; runPasses calls it at once for both passes, while
    // they still exist.
    runPasses(frame, r, [&](const Pass& pass) { return onceReheatedPass(pass, in); });
}

void KPD_GPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Prasd2, double Tpp, double Tpp2, double KPDoiW,
              double KPDoiS, double KPDoiN, double dPspp, double dPspp2, double KPDnas,
              CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const TwiceReheatedInputs in{freshSteamEnthalpy(P0, T0, FreshSteam),
                                 Pk, Prasd, Prasd2, Tpp, Tpp2, KPDoiW, KPDoiS, KPDoiN,
                                 dPspp, dPspp2};
    runPasses(frame, r, [&](const Pass& pass) { return twiceReheatedPass(pass, in); });
}

}  // namespace tabl1

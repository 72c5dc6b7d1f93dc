// Schemes 4 and 5: the wet exhaust of a cylinder passes an ideal moisture
// separator; the next cylinder takes dry saturated steam at its own inlet
// pressure, and the separated water is pumped into the feed water.
//
// Between a cylinder's exit and the next inlet the separator sits behind half
// of the path loss, the inlet behind all of it.
#include "CycleMessages.h"
#include "Frame.h"
#include "properties/Mirtel.h"

namespace tabl1 {

using namespace frame;
using namespace msg;
using mirtel::HSP_P;
using mirtel::HSW_P;

namespace {

// Filled by position in KPD_C. All members are doubles, so a change of their order here has to be
// repeated there.
struct OneSeparatorInputs {
    double h0, Pk, Prasd, KPDoiW, KPDoiN, dPspp;
};

// Works per kg of fresh steam: the expansions and the water balance come first, then the energy
// balance, and the points are reported last. A pass that stops at the separator has thus reported
// no points.
PassOutcome oneSeparatorPass(const Pass& pass, const OneSeparatorInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    // dPspp is in per cent, so dividing by 200 gives half the loss as a fraction: 4 per cent
    // becomes 0.02 here and 0.04 for the LP inlet below.
    const double Ps = pass.lowered(in.Prasd, in.dPspp / 200);
    const Saturation sep = saturationAt(Ps);
    const double y = separatedWater(1, hHP, sep);
    // A negative share means the exhaust is superheated and there is no water to separate. The
    // pass ends without a result; a share of exactly zero goes on.
    if (y < 0) {
        pass.show(kSeparatorSuperheated);
        return std::nullopt;
    }
    const double P_LP = pass.lowered(in.Prasd, in.dPspp / 100);
    // Read from the saturation line at P_LP, not carried over as sep.hg, so the enthalpy may
    // change between SepSteam and LPInlet.
    const double hLPin = HSP_P(P_LP);
    const double hLP = pass.expand(P_LP, hLPin, in.KPDoiN, in.Pk);

    const double Wsep = pass.pump(Ps);
    const double Wk = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    // The two pumped streams mix by mass. With y = 0.1 the separated water weighs 0.1 and the
    // condensate 0.9, which together make the 1 kg the boiler receives.
    const double hfw = (sep.hf + Wsep) * y + (hfPk + Wk) * (1 - y);
    const double Wp = Wsep * y + Wk * (1 - y);
    // The LP drop counts for the 1 - y kg that passes the separator. Pump work is subtracted here
    // and is also contained in hfw, so the heat in the efficiency's denominator is what the boiler
    // adds after the pumps.
    const double work = (in.h0 - hHP) + (hLPin - hLP) * (1 - y) - Wp;

    // The order of these calls is the order in which an observer receives the points; the last
    // argument is the flow per kg of fresh steam.
    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::HPExit, in.Prasd, hHP, 1);
    pass.point(Point::SepInlet, Ps, hHP, 1);
    pass.point(Point::SepSteam, Ps, sep.hg, 1 - y);
    pass.point(Point::SepWater, Ps, sep.hf, y);
    pass.point(Point::LPInlet, P_LP, hLPin, 1 - y);
    pass.point(Point::LPExit, in.Pk, hLP, 1 - y);
    reportCondensate(pass, in.Pk, hfPk, Wk, 1 - y);
    pass.point(Point::SepPumped, pass.P0(), sep.hf + Wsep, y);
    pass.point(Point::Feed, pass.P0(), hfw, 1);
    // The exits go by position: HP, IP, LP. The empty third place stands for the IP cylinder this
    // scheme lacks.
    return PassResult{work / (in.h0 - hfw), {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

struct TwoSeparatorInputs {
    double h0, Pk, Prasd, Prasd2, KPDoiW, KPDoiS, KPDoiN, dPspp, dPspp2;
};

// Follows oneSeparatorPass with an IP cylinder and a second separator added. Each separator has
// its own check and message, and both come before the first reported point.
PassOutcome twoSeparatorPass(const Pass& pass, const TwoSeparatorInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const double P1s = pass.lowered(in.Prasd, in.dPspp / 200);
    const Saturation sep1 = saturationAt(P1s);
    const double y1 = separatedWater(1, hHP, sep1);
    if (y1 < 0) {
        pass.show(kSeparator1Superheated);
        return std::nullopt;
    }
    const double P_IP = pass.lowered(in.Prasd, in.dPspp / 100);
    const double hIPin = HSP_P(P_IP);
    const double hIP = pass.expand(P_IP, hIPin, in.KPDoiS, in.Prasd2);

    const double P2s = pass.lowered(in.Prasd2, in.dPspp2 / 200);
    const Saturation sep2 = saturationAt(P2s);
    // The flow entering is what the first separator left, so y2 too is per kg of fresh steam. If
    // y1 = 0.1 and a tenth of the remaining 0.9 is separated, y2 = 0.09 and 0.81 goes on to the LP
    // cylinder.
    const double y2 = separatedWater(1 - y1, hIP, sep2);
    if (y2 < 0) {
        pass.show(kSeparator2Superheated);
        return std::nullopt;
    }
    const double P_LP = pass.lowered(in.Prasd2, in.dPspp2 / 100);
    const double hLPin = HSP_P(P_LP);
    const double hLP = pass.expand(P_LP, hLPin, in.KPDoiN, in.Pk);

    const double W1 = pass.pump(P1s);
    const double W2 = pass.pump(P2s);
    const double Wk = pass.pump(in.Pk);
    // The same share flows through the LP cylinder, the condenser and its pump. With y1 and y2 it
    // adds up to 1, which the mixing in hfw depends on.
    const double condensate = 1 - y1 - y2;
    const double hfPk = HSW_P(in.Pk);
    const double hfw = (sep1.hf + W1) * y1 + (sep2.hf + W2) * y2 + (hfPk + Wk) * condensate;
    const double Wp = W1 * y1 + W2 * y2 + Wk * condensate;
    // Each cylinder's enthalpy drop is weighted by the steam that passes it: 1 for HP, 1 - y1 for
    // IP, `condensate` for LP.
    const double work = (in.h0 - hHP) + (hIPin - hIP) * (1 - y1) +
                        (hLPin - hLP) * condensate - Wp;

    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::HPExit, in.Prasd, hHP, 1);
    pass.point(Point::Sep1Inlet, P1s, hHP, 1);
    pass.point(Point::Sep1Steam, P1s, sep1.hg, 1 - y1);
    pass.point(Point::Sep1Water, P1s, sep1.hf, y1);
    pass.point(Point::IPInlet, P_IP, hIPin, 1 - y1);
    pass.point(Point::IPExit, in.Prasd2, hIP, 1 - y1);
    pass.point(Point::Sep2Inlet, P2s, hIP, 1 - y1);
    pass.point(Point::Sep2Steam, P2s, sep2.hg, condensate);
    pass.point(Point::Sep2Water, P2s, sep2.hf, y2);
    pass.point(Point::LPInlet, P_LP, hLPin, condensate);
    pass.point(Point::LPExit, in.Pk, hLP, condensate);
    reportCondensate(pass, in.Pk, hfPk, Wk, condensate);
    pass.point(Point::Sep1Pumped, pass.P0(), sep1.hf + W1, y1);
    pass.point(Point::Sep2Pumped, pass.P0(), sep2.hf + W2, y2);
    pass.point(Point::Feed, pass.P0(), hfw, 1);
    return PassResult{work / (in.h0 - hfw), {in.Prasd, hHP}, CylinderExit{in.Prasd2, hIP},
                      CylinderExit{in.Pk, hLP}};
}

}  // namespace

void KPD_C(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
           double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double KPDnas,
           CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    // The fresh steam enthalpy is found once, before the passes, so they start from the same
    // state.
    const OneSeparatorInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd,
                                KPDoiW, KPDoiN, dPspp};
    runPasses(frame, r, [&](const Pass& pass) { return oneSeparatorPass(pass, in); });
}

void KPD_C2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double Prasd2, double KPDoiW, double KPDoiS, double KPDoiN,
            double dPspp, double dPspp2, double KPDnas, CycleResult& r, const MessageSink& show,
            CycleObserver* observer) {
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    // Initialised by position like the struct of scheme 4, with Prasd2, KPDoiS and dPspp2 each
    // beside its counterpart.
    const TwoSeparatorInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd, Prasd2,
                                KPDoiW, KPDoiS, KPDoiN, dPspp, dPspp2};
    runPasses(frame, r, [&](const Pass& pass) { return twoSeparatorPass(pass, in); });
}

}  // namespace tabl1

// Schemes 7 and 9: the HP exhaust is separated and reheated in two stages,
// stage 1 by steam bled from the HP cylinder at Pq, stage 2 by live steam.
//
// The bleed flow β depends on the steam that stage 1 heats, which depends on
// the steam left below the bleed: a fixed-point iteration on that flow G
// settles it, until G = 1 − β to 1e-12 of itself.
#include "CycleMessages.h"
#include "Frame.h"
#include "properties/Mirtel.h"

#include <cmath>

namespace tabl1 {

using namespace frame;
using namespace msg;
using mirtel::HSW_P;
using mirtel::TS_P;

namespace {

constexpr int kMaxRepetitions = 1000;
constexpr double kSettled = 1e-12;  // |G − (1 − β)| relative to G

struct FrontEndInputs {
    double h0, Prasd, Pq, KPDoiW, dPspp, dTspp, dTspp2;
    const char* separatorMessage;
};

// Flows per kg of fresh steam and states from the fresh steam to the exit of
// stage 2.
struct FrontEnd {
    double hq;              // bleed steam, the HP1 exit
    double hx;              // HP exhaust
    double Ps1, Prh1, Prh2; // separator 1, stage 1 and stage 2 exits
    double Pnext;           // inlet of the cylinder after stage 2
    Saturation sep1;        // at separator 1
    double hfPq, hfP0;      // condensate of stage 1 and of stage 2
    double y1;              // water removed by separator 1
    double beta;            // bleed to stage 1
    double G;               // steam below the bleed, as the iteration left it
    double hrh1, hrh2;      // after stage 1 and 2
    double alpha;           // live steam to stage 2
};

// Path from the HP exit to the next cylinder: separator, stage 1 and stage 2
// each behind another quarter of the loss, the inlet behind all of it.
std::optional<FrontEnd> frontEnd(const Pass& pass, const FrontEndInputs& in) {
    FrontEnd f{};
    f.hq = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Pq);
    f.hx = pass.expand(in.Pq, f.hq, in.KPDoiW, in.Prasd);
    f.Ps1 = pass.lowered(in.Prasd, in.dPspp / 400);
    f.Prh1 = pass.lowered(in.Prasd, 2 * in.dPspp / 400);
    f.Prh2 = pass.lowered(in.Prasd, 3 * in.dPspp / 400);
    f.Pnext = pass.lowered(in.Prasd, in.dPspp / 100);

    f.sep1 = saturationAt(f.Ps1);
    f.G = 0.9;
    for (int repetition = 1;; ++repetition) {
        f.y1 = separatedWater(f.G, f.hx, f.sep1);
        if (f.y1 < 0) {
            pass.show(in.separatorMessage);
            return std::nullopt;
        }
        // Stage 1 does not depend on G: its outlet is found once. Its states
        // at Pq are asked for only behind the separator check, which must
        // refuse superheated steam even when Pq has no saturation state.
        if (repetition == 1) {
            const double Trh1 = TS_P(in.Pq) - in.dTspp;
            const auto hrh1 = reheatedSteam(pass, f.Prh1, Trh1, kStage1TooLow);
            if (!hrh1) return std::nullopt;
            f.hrh1 = *hrh1;
            f.hfPq = HSW_P(in.Pq);
        }
        f.beta = (f.hrh1 - f.sep1.hg) * (f.G - f.y1) / (f.hq - f.hfPq);
        // Settled when G is 1 − β to the last digits: a looser stop leaves
        // the flows of the pass inconsistent and makes the efficiencies step
        // where the number of repetitions changes between variants.
        if (std::abs(f.G - (1 - f.beta)) <= kSettled * std::abs(f.G)) break;
        if (repetition == kMaxRepetitions) {
            pass.show(kBleedDiverges);
            return std::nullopt;
        }
        f.G = 1 - f.beta;
    }

    const double Trh2 = TS_P(pass.P0()) - in.dTspp2;
    const auto hrh2 = reheatedSteam(pass, f.Prh2, Trh2, kStage2TooLow);
    if (!hrh2) return std::nullopt;
    f.hrh2 = *hrh2;
    f.hfP0 = HSW_P(pass.P0());
    f.alpha = (f.hrh2 - f.hrh1) * (f.G - f.y1) / (in.h0 - f.hfP0);
    return f;
}

// Separator 1's points: scheme 7 has one separator, scheme 9 two.
struct SeparatorPoints {
    Point inlet;
    Point steam;
    Point water;
};

// The points from the fresh steam to the inlet of the next cylinder.
void reportFrontEnd(const Pass& pass, const FrontEndInputs& in, const FrontEnd& f,
                    const SeparatorPoints& sep, Point nextInlet) {
    const double reheated = 1 - f.y1 - f.beta;
    pass.freshPoint(Point::Fresh, in.h0, 1);
    pass.point(Point::BleedChamber, in.Pq, f.hq, 1);
    pass.point(Point::Bleed, in.Pq, f.hq, f.beta);
    pass.point(Point::HPExit, in.Prasd, f.hx, 1 - f.beta);
    pass.point(sep.inlet, f.Ps1, f.hx, 1 - f.beta);
    pass.point(sep.steam, f.Ps1, f.sep1.hg, reheated);
    pass.point(sep.water, f.Ps1, f.sep1.hf, f.y1);
    pass.point(Point::Reheated1, f.Prh1, f.hrh1, reheated);
    pass.point(Point::Reheated2, f.Prh2, f.hrh2, reheated);
    pass.point(nextInlet, f.Pnext, f.hrh2, reheated);
}

// The heating steam of both stages and its condensate.
void reportHeatingSteam(const Pass& pass, const FrontEndInputs& in, const FrontEnd& f,
                        double Wq) {
    pass.point(Point::Stage1Condensate, in.Pq, f.hfPq, f.beta);
    pass.freshPoint(Point::Stage2Heating, in.h0, f.alpha);
    pass.point(Point::Stage2Condensate, pass.P0(), f.hfP0, f.alpha);
    pass.point(Point::Stage1Pumped, pass.P0(), f.hfPq + Wq, f.beta);
}

struct SeparatorReheatInputs {
    FrontEndInputs front;
    double Pk, KPDoiN;
};

// Scheme 7: after stage 2 the LP cylinder.
PassOutcome separatorReheatPass(const Pass& pass, const SeparatorReheatInputs& in) {
    const auto f = frontEnd(pass, in.front);
    if (!f) return std::nullopt;
    const double h0 = in.front.h0, Pq = in.front.Pq, y1 = f->y1, beta = f->beta;
    const double hl = pass.expand(f->Pnext, f->hrh2, in.KPDoiN, in.Pk);

    const double Wsep = pass.pump(f->Ps1);
    const double Wq = pass.pump(Pq);
    const double Wk = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    const double condensate = 1 - y1 - beta;
    const double hfw = (f->hfP0 * f->alpha + (f->sep1.hf + Wsep) * y1 + (f->hfPq + Wq) * beta +
                        (hfPk + Wk) * condensate) /
                       (1 + f->alpha);
    const double Wp = Wsep * y1 + Wq * beta + Wk * condensate;
    const double work = (h0 - f->hq) + (1 - beta) * (f->hq - f->hx) +
                        (f->hrh2 - hl) * condensate - Wp;
    const double heat = (h0 - hfw) * (1 + f->alpha);

    reportFrontEnd(pass, in.front, *f, {Point::SepInlet, Point::SepSteam, Point::SepWater},
                   Point::LPInlet);
    pass.point(Point::LPExit, in.Pk, hl, condensate);
    reportHeatingSteam(pass, in.front, *f, Wq);
    reportCondensate(pass, in.Pk, hfPk, Wk, condensate);
    pass.point(Point::SepPumped, pass.P0(), f->sep1.hf + Wsep, y1);
    pass.point(Point::Feed, pass.P0(), hfw, 1 + f->alpha);
    return PassResult{work / heat, {in.front.Prasd, f->hx}, {}, CylinderExit{in.Pk, hl}};
}

struct TwoSeparatorReheatInputs {
    FrontEndInputs front;
    double Pk, Prasd2, KPDoiS, KPDoiN, dPspp2;
};

// Scheme 9: after stage 2 the IP cylinder, separator 2 and the LP cylinder.
PassOutcome twoSeparatorReheatPass(const Pass& pass, const TwoSeparatorReheatInputs& in) {
    const auto f = frontEnd(pass, in.front);
    if (!f) return std::nullopt;
    const double h0 = in.front.h0, Pq = in.front.Pq, y1 = f->y1, beta = f->beta;
    const double hi = pass.expand(f->Pnext, f->hrh2, in.KPDoiS, in.Prasd2);

    const double Ps2 = pass.lowered(in.Prasd2, in.dPspp2 / 200);
    const Saturation sep2 = saturationAt(Ps2);
    const double y2 = separatedWater(f->G - y1, hi, sep2);
    if (y2 < 0) {
        pass.show(kSecondSeparatorSuperheated);
        return std::nullopt;
    }
    // The LP steam is dry saturated at the separator, carried to the lower
    // LP inlet pressure at constant enthalpy.
    const double P_LP = pass.lowered(in.Prasd2, in.dPspp2 / 100);
    const double hl = pass.expand(P_LP, sep2.hg, in.KPDoiN, in.Pk);

    const double W1 = pass.pump(f->Ps1);
    const double W2 = pass.pump(Ps2);
    const double Wq = pass.pump(Pq);
    const double Wk = pass.pump(in.Pk);
    const double hfPk = HSW_P(in.Pk);
    const double m = 1 - y1 - y2 - beta;
    const double hfw = ((f->sep1.hf + W1) * y1 + (sep2.hf + W2) * y2 + (f->hfPq + Wq) * beta +
                        f->hfP0 * f->alpha + (hfPk + Wk) * m) /
                       (1 + f->alpha);
    const double Wp = W1 * y1 + W2 * y2 + Wq * beta + Wk * m;
    const double ipSteam = 1 - y1 - beta;
    const double lpSteam = 1 - y1 - beta - y2;
    const double work = (h0 - f->hq) + (1 - beta) * (f->hq - f->hx) + (f->hrh2 - hi) * ipSteam +
                        (sep2.hg - hl) * lpSteam - Wp;
    const double heat = (h0 - hfw) * (1 + f->alpha);

    reportFrontEnd(pass, in.front, *f, {Point::Sep1Inlet, Point::Sep1Steam, Point::Sep1Water},
                   Point::IPInlet);
    pass.point(Point::IPExit, in.Prasd2, hi, ipSteam);
    pass.point(Point::Sep2Inlet, Ps2, hi, ipSteam);
    pass.point(Point::Sep2Steam, Ps2, sep2.hg, lpSteam);
    pass.point(Point::Sep2Water, Ps2, sep2.hf, y2);
    pass.point(Point::LPInlet, P_LP, sep2.hg, lpSteam);
    pass.point(Point::LPExit, in.Pk, hl, lpSteam);
    reportHeatingSteam(pass, in.front, *f, Wq);
    reportCondensate(pass, in.Pk, hfPk, Wk, m);
    pass.point(Point::Sep1Pumped, pass.P0(), f->sep1.hf + W1, y1);
    pass.point(Point::Sep2Pumped, pass.P0(), sep2.hf + W2, y2);
    pass.point(Point::Feed, pass.P0(), hfw, 1 + f->alpha);
    return PassResult{work / heat, {in.front.Prasd, f->hx}, CylinderExit{in.Prasd2, hi},
                      CylinderExit{in.Pk, hl}};
}

}  // namespace

void KPD_CPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Pq, double KPDoiW, double KPDoiN, double dPspp,
              double dTspp, double dTspp2, double KPDnas, CycleResult& r,
              const MessageSink& show, CycleObserver* observer) {
    if (P0 > kSupercritical) return;
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const SeparatorReheatInputs in{
        {freshSteamEnthalpy(P0, T0, FreshSteam), Prasd, Pq, KPDoiW, dPspp, dTspp, dTspp2,
         kSeparatorSuperheated},
        Pk, KPDoiN};
    runPasses(frame, r, [&](const Pass& pass) { return separatorReheatPass(pass, in); });
}

void KPD_C2PP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
               double Pk, double Prasd, double Prasd2, double Pq, double KPDoiW, double KPDoiS,
               double KPDoiN, double dPspp, double dPspp2, double dTspp, double dTspp2,
               double KPDnas, CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    if (P0 > kSupercritical) return;
    const Frame frame{WetnessCoef, PumpWork, P0, T0, FreshSteam, KPDnas, show, observer};
    const TwoSeparatorReheatInputs in{
        {freshSteamEnthalpy(P0, T0, FreshSteam), Prasd, Pq, KPDoiW, dPspp, dTspp, dTspp2,
         kFirstSeparatorSuperheated},
        Pk, Prasd2, KPDoiS, KPDoiN, dPspp2};
    runPasses(frame, r, [&](const Pass& pass) { return twoSeparatorReheatPass(pass, in); });
}

}  // namespace tabl1

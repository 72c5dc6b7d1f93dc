// Schemes 8 and 6: the HP exhaust is reheated by live steam before the LP
// cylinder, in scheme 6 after a separator. The heating steam (α per kg of HP
// steam) condenses at P0 and joins the feed water without a pump, so the
// boiler makes 1 + α.
#include "Frame.h"
#include "Mirtel.h"

namespace tabl1 {

using namespace frame;
using mirtel::HSW_P;
using mirtel::TS_P;

namespace {

constexpr const char* kSeparatorSuperheated =
    "Ошибка в задании Pразд. Перед сепаратором перегретый пар ";
constexpr const char* kReheatTooLow =
    "Ошибка в задании Pразд. Температура после ПП не выше температуры насыщения ";

struct LiveSteamInputs {
    double h0, Pk, Prasd, KPDoiW, KPDoiN, dPspp, dTspp;
};

// Reheater exit behind half of the path loss.
PassOutcome reheatPass(const Pass& pass, const LiveSteamInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const double Trh = TS_P(pass.P0()) - in.dTspp;
    const auto hrh = reheatedSteam(pass, pass.lowered(in.Prasd, in.dPspp / 200), Trh, kReheatTooLow);
    if (!hrh) return std::nullopt;
    const double hfP0 = HSW_P(pass.P0());
    const double alpha = (*hrh - hHP) / (in.h0 - hfP0);
    const double hLP = pass.expand(pass.lowered(in.Prasd, in.dPspp / 100), *hrh, in.KPDoiN, in.Pk);

    const double Wk = pass.pump(in.Pk);
    const double hfw = (hfP0 * alpha + HSW_P(in.Pk) + Wk) / (1 + alpha);
    const double work = (in.h0 - hHP) + (*hrh - hLP) - Wk;
    const double heat = (in.h0 - hfw) * (1 + alpha);
    return PassResult{work / heat, {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

// Separator behind a third of the path loss, reheater exit behind two thirds.
PassOutcome separateReheatPass(const Pass& pass, const LiveSteamInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const double Ps = pass.lowered(in.Prasd, in.dPspp / 300);
    const Saturation sep = saturationAt(Ps);
    const double y = separatedWater(1, hHP, sep);
    if (y < 0) {
        pass.show(kSeparatorSuperheated);
        return std::nullopt;
    }
    const double Trh = TS_P(pass.P0()) - in.dTspp;
    const auto hrh = reheatedSteam(pass, pass.lowered(in.Prasd, 2 * in.dPspp / 300), Trh, kReheatTooLow);
    if (!hrh) return std::nullopt;
    const double hfP0 = HSW_P(pass.P0());
    const double alpha = (*hrh - sep.hg) * (1 - y) / (in.h0 - hfP0);
    const double hLP = pass.expand(pass.lowered(in.Prasd, in.dPspp / 100), *hrh, in.KPDoiN, in.Pk);

    const double Wsep = pass.pump(Ps);
    const double Wk = pass.pump(in.Pk);
    const double hfw =
        (hfP0 * alpha + (sep.hf + Wsep) * y + (HSW_P(in.Pk) + Wk) * (1 - y)) / (1 + alpha);
    const double Wp = Wsep * y + Wk * (1 - y);
    const double work = (in.h0 - hHP) + (*hrh - hLP) * (1 - y) - Wp;
    const double heat = (in.h0 - hfw) * (1 + alpha);
    return PassResult{work / heat, {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

}  // namespace

void KPD_PP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
            double KPDnas, CycleResult& r, const MessageSink& show) {
    // The live-steam reheater needs a saturation temperature at P0.
    if (P0 > kSupercritical) return;
    const Frame frame{WetnessCoef, PumpWork, P0, KPDnas, show};
    const LiveSteamInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd,
                             KPDoiW, KPDoiN, dPspp, dTspp};
    runPasses(frame, r, [&](const Pass& pass) { return reheatPass(pass, in); });
}

void KPD_CPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
             double KPDnas, CycleResult& r, const MessageSink& show) {
    if (P0 > kSupercritical) return;
    const Frame frame{WetnessCoef, PumpWork, P0, KPDnas, show};
    const LiveSteamInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd,
                             KPDoiW, KPDoiN, dPspp, dTspp};
    runPasses(frame, r, [&](const Pass& pass) { return separateReheatPass(pass, in); });
}

}  // namespace tabl1

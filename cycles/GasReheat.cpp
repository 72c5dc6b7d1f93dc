// Schemes 2 and 3: the exhaust of a cylinder goes back to the boiler and is
// reheated by the flue gas before the next cylinder. All steam passes every
// cylinder.
#include "Frame.h"
#include "Mirtel.h"

namespace tabl1 {

using namespace frame;
using mirtel::HSW_P;

namespace {

constexpr const char* kTppTooLow =
    "Ошибка в задании Tпп. Температура после ПП не выше температуры насыщения ";
constexpr const char* kTpp1TooLow =
    "Ошибка в задании Tпп. Температура после ПП1 не выше температуры насыщения ";
constexpr const char* kTpp2TooLow =
    "Ошибка в задании Tпп2. Температура после ПП2 не выше температуры насыщения ";

struct GasReheatInputs {
    double h0, Pk, Prasd, Tpp, KPDoiW, KPDoiN, dPspp;
};

// The reheater reaches Tpp at the nominal pressure; the loss follows at
// constant enthalpy.
PassOutcome onceReheatedPass(const Pass& pass, const GasReheatInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const auto hrh = reheatedSteam(pass, in.Prasd, in.Tpp, kTppTooLow);
    if (!hrh) return std::nullopt;
    const double P_LP = pass.lowered(in.Prasd, in.dPspp / 100);
    const double hLP = pass.expand(P_LP, *hrh, in.KPDoiN, in.Pk);

    const double W = pass.pump(in.Pk);
    const double hfw = HSW_P(in.Pk) + W;
    const double work = (in.h0 - hHP) + (*hrh - hLP) - W;
    const double heat = (in.h0 - hfw) + (*hrh - hHP);
    return PassResult{work / heat, {in.Prasd, hHP}, {}, CylinderExit{in.Pk, hLP}};
}

struct TwiceReheatedInputs {
    double h0, Pk, Prasd, Prasd2, Tpp, Tpp2, KPDoiW, KPDoiS, KPDoiN, dPspp, dPspp2;
};

// Reheater 1 reaches Tpp behind its loss; reheater 2 reaches Tpp2 at the
// nominal pressure and loses pressure afterwards.
PassOutcome twiceReheatedPass(const Pass& pass, const TwiceReheatedInputs& in) {
    const double hHP = pass.expand(pass.P0(), in.h0, in.KPDoiW, in.Prasd);
    const double P_IP = pass.lowered(in.Prasd, in.dPspp / 100);
    const auto hrh1 = reheatedSteam(pass, P_IP, in.Tpp, kTpp1TooLow);
    if (!hrh1) return std::nullopt;
    const double hIP = pass.expand(P_IP, *hrh1, in.KPDoiS, in.Prasd2);

    const double P_LP = pass.lowered(in.Prasd2, in.dPspp2 / 100);
    const auto hrh2 = reheatedSteam(pass, in.Prasd2, in.Tpp2, kTpp2TooLow);
    if (!hrh2) return std::nullopt;
    const double hLP = pass.expand(P_LP, *hrh2, in.KPDoiN, in.Pk);

    const double W = pass.pump(in.Pk);
    const double hfw = HSW_P(in.Pk) + W;
    const double work = (in.h0 - hHP) + (*hrh1 - hIP) + (*hrh2 - hLP) - W;
    const double heat = (in.h0 - hfw) + (*hrh1 - hHP) + (*hrh2 - hIP);
    return PassResult{work / heat, {in.Prasd, hHP}, CylinderExit{in.Prasd2, hIP},
                      CylinderExit{in.Pk, hLP}};
}

}  // namespace

void KPD_GPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double Tpp, double KPDoiW, double KPDoiN, double dPspp,
             double KPDnas, CycleResult& r, const MessageSink& show) {
    const Frame frame{WetnessCoef, PumpWork, P0, KPDnas, show};
    const GasReheatInputs in{freshSteamEnthalpy(P0, T0, FreshSteam), Pk, Prasd, Tpp,
                             KPDoiW, KPDoiN, dPspp};
    runPasses(frame, r, [&](const Pass& pass) { return onceReheatedPass(pass, in); });
}

void KPD_GPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Prasd2, double Tpp, double Tpp2, double KPDoiW,
              double KPDoiS, double KPDoiN, double dPspp, double dPspp2, double KPDnas,
              CycleResult& r, const MessageSink& show) {
    const Frame frame{WetnessCoef, PumpWork, P0, KPDnas, show};
    const TwiceReheatedInputs in{freshSteamEnthalpy(P0, T0, FreshSteam),
                                 Pk, Prasd, Prasd2, Tpp, Tpp2, KPDoiW, KPDoiS, KPDoiN,
                                 dPspp, dPspp2};
    runPasses(frame, r, [&](const Pass& pass) { return twiceReheatedPass(pass, in); });
}

}  // namespace tabl1

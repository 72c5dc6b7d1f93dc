// The calculator of each scheme, called with the arguments it takes in its
// own order.
#include "Tabl1.h"

#include <array>

namespace tabl1 {

namespace {

using In = CycleInputs;
using Out = CycleResult;
using Watch = CycleObserver*;

// Adapts one calculator to the signature shared by the table entries. The parameters are mostly
// neighbouring doubles, so two swapped arguments still compile and only give wrong numbers;
// compare the order with the declaration when either side changes.
void rankine(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_REN(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.KPDoiW, i.KPDnas, r,
            show, w);
}

void gasReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_GPP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Tpp,
            i.KPDoiW, i.KPDoiN, i.dPspp, i.KPDnas, r, show, w);
}

// Takes a value per reheater (Prasd and Prasd2, Tpp and Tpp2, dPspp and dPspp2) and three
// efficiencies, because a middle cylinder stands between the two reheaters.
void twoGasReheats(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_GPP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
             i.Tpp, i.Tpp2, i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.KPDnas, r, show,
             w);
}

void separator(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_C(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
          i.KPDoiN, i.dPspp, i.KPDnas, r, show, w);
}

void twoSeparators(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_C2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
           i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.KPDnas, r, show, w);
}

void separatorLiveSteamReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_CPP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
            i.KPDoiN, i.dPspp, i.dTspp, i.KPDnas, r, show, w);
}

void separatorTwoStageReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_CPP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Pq,
             i.KPDoiW, i.KPDoiN, i.dPspp, i.dTspp, i.dTspp2, i.KPDnas, r, show, w);
}

// Passes the same fields in the same order as separatorLiveSteamReheat, so the compiler cannot
// tell a mix-up of the two; only the called function and the table position keep schemes 8 and 6
// apart.
void liveSteamReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_PP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
           i.KPDoiN, i.dPspp, i.dTspp, i.KPDnas, r, show, w);
}

void twoSeparatorsTwoStageReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_C2PP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
              i.Pq, i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.dTspp, i.dTspp2,
              i.KPDnas, r, show, w);
}

// Indexed by SchemeKind; entry 0 is no scheme.
constexpr std::array<ObservedCalculator, 10> kObserved{
    nullptr,
    rankine,                      // 1 Цикл Ренкина
    gasReheat,                    // 2 ЦВД+ газ-вый ПП+ ЦНД
    twoGasReheats,                // 3 ЦВД+ газ-вый ПП1+ ЦСД+ газ-ый ПП2+ ЦНД
    separator,                    // 4 ЦВД+ С+ ЦНД
    twoSeparators,                // 5 ЦВД+ С1+ ЦСД+ С2+ ЦНД
    separatorLiveSteamReheat,     // 6 ЦВД+ С+ паровой ПП+ ЦНД
    separatorTwoStageReheat,      // 7 ЦВД+ С+ паровой ПП1-2+ ЦНД
    liveSteamReheat,              // 8 ЦВД+ паровой ПП+ ЦНД
    twoSeparatorsTwoStageReheat,  // 9 ЦВД+ С1+ паровой ПП1-2+ ЦСД+ С2+ ЦНД
};

// The calculator is a template argument, not a run-time one, so each instance is a function of its
// own that needs no stored state and fits a table of three-argument calculators.
template <ObservedCalculator calculator>
void unobserved(const In& i, Out& r, const MessageSink& show) {
    // A null observer makes Pass::point return at once, which saves the property calls that derive
    // t, s and x.
    calculator(i, r, show, nullptr);
}

// Must keep the order of kObserved, since nothing compares the two tables. A new scheme needs an
// entry in both, a larger size in both and a wider range in known.
constexpr std::array<Calculator, 10> kPlain{
    nullptr,
    unobserved<rankine>,
    unobserved<gasReheat>,
    unobserved<twoGasReheats>,
    unobserved<separator>,
    unobserved<twoSeparators>,
    unobserved<separatorLiveSteamReheat>,
    unobserved<separatorTwoStageReheat>,
    unobserved<liveSteamReheat>,
    unobserved<twoSeparatorsTwoStageReheat>,
};

// Tested before the cast to size_t, where -1 would become a huge index.
bool known(int scheme) { return scheme >= 1 && scheme <= 9; }

}  // namespace

// An unknown scheme, such as 0 or 10, gives a null pointer, so the result has to be tested before
// it is called.
Calculator calculatorFor(int scheme) {
    return known(scheme) ? kPlain[static_cast<std::size_t>(scheme)] : nullptr;
}

ObservedCalculator observedCalculatorFor(int scheme) {
    return known(scheme) ? kObserved[static_cast<std::size_t>(scheme)] : nullptr;
}

}  // namespace tabl1

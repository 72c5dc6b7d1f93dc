// The scheme catalogue, and the calculator of each scheme called with the
// arguments it takes in its own order.
#include "Schemes.h"

#include <iterator>

namespace tabl1 {

namespace {

using In = CycleInputs;
using Out = CycleResult;
using Watch = CycleObserver*;

void rankine(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_REN(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.KPDoiW, i.KPDnas, r,
            show, w);
}

void gasReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_GPP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Tpp,
            i.KPDoiW, i.KPDoiN, i.dPspp, i.KPDnas, r, show, w);
}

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

void liveSteamReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_PP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
           i.KPDoiN, i.dPspp, i.dTspp, i.KPDnas, r, show, w);
}

void twoSeparatorsTwoStageReheat(const In& i, Out& r, const MessageSink& show, Watch w) {
    KPD_C2PP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
              i.Pq, i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.dTspp, i.dTspp2,
              i.KPDnas, r, show, w);
}

template <ObservedCalculator calculator>
void unobserved(const In& i, Out& r, const MessageSink& show) {
    calculator(i, r, show, nullptr);
}

// One row of the catalogue, with both forms of its calculator.
template <ObservedCalculator calculator>
constexpr SchemeInfo row(int code, const char* control, int place, const char* caption,
                         const char* cycleName, const char* picture, bool hasIP, bool hasLP,
                         int steamReheatStages, SteamNeed steam, int argument) {
    return SchemeInfo{code,  control, place,    caption,
                      cycleName, picture, hasIP, hasLP,
                      steamReheatStages, steam, argument, unobserved<calculator>, calculator};
}

using enum SteamNeed;

// Scheme 8 is shown sixth, beside the steam-reheat schemes; scheme 9 has
// separators like 4 to 8 and selects the separation pressure Pр as they do.
constexpr SchemeInfo kSchemes[] = {
    row<rankine>(1, "RB_REN", 1, "Цикл Ренкина", "Цикл Ренкина.", "Ris_SXEM/Sx1B.bmp",
                 false, false, 0, Either, 1),
    row<gasReheat>(2, "RB_GPP", 2, "ЦВД+ газ-вый ПП+ ЦНД",
                   "Цикл с однократным \"газовым\" промперегревом пара.", "Ris_SXEM/Sx2B.bmp",
                   false, true, 0, Superheated, 4),
    row<twoGasReheats>(3, "RB_GPP2", 3, "ЦВД+ газ-вый ПП1+ ЦСД+ газ-ый ПП2+ ЦНД",
                       "Цикл с двухкратным \"газовым\" промперегревом пара.",
                       "Ris_SXEM/Sx3B.bmp", true, true, 0, Superheated, 4),
    row<separator>(4, "RB_C", 4, "ЦВД+ С+ ЦНД", "Цикл с однократной внешней сепарацией.",
                   "Ris_SXEM/Sx4B.bmp", false, true, 0, DrySaturated, 4),
    row<twoSeparators>(5, "RB_C2", 5, "ЦВД+ С1+ ЦСД+ С2+ ЦНД",
                       "Цикл с двухкратной внешней сепарацией.", "Ris_SXEM/Sx5B.bmp", true,
                       true, 0, DrySaturated, 4),
    row<separatorLiveSteamReheat>(
        6, "RB_CPP", 7, "ЦВД+ С+ паровой ПП+ ЦНД",
        "Цикл с внешней сепарацией и одноступенчатым паровым промперегревом пара.",
        "Ris_SXEM/Sx6B.bmp", false, true, 1, DrySaturated, 4),
    row<separatorTwoStageReheat>(
        7, "RB_CPP2", 8, "ЦВД+ С+ паровой ПП1-2+ ЦНД ",
        "Цикл с внешней сепарацией и двухступенчатым паровым промперегревом пара.",
        "Ris_SXEM/Sx7B.bmp", false, true, 2, DrySaturated, 8),
    row<liveSteamReheat>(8, "RB_GPP1", 6, "ЦВД+ паровой ПП+ ЦНД",
                         "Цикл с одноступенчатым паровым промперегревом пара.",
                         "Ris_SXEM/Sx8B.bmp", false, true, 1, DrySaturated, 4),
    row<twoSeparatorsTwoStageReheat>(
        9, "RadioButton1", 9, "ЦВД+ С1+ паровой ПП1-2+ ЦСД+ С2+ ЦНД  ",
        "Цикл с двухкратной внешней сепарацией и двухступенчатым паровым промперегревом "
        "пара.",
        "Ris_SXEM/Sx9B.bmp", true, true, 2, DrySaturated, 4),
};

constexpr bool codesInOrder() {
    for (std::size_t k = 0; k < std::size(kSchemes); ++k)
        if (kSchemes[k].code != static_cast<int>(k) + 1) return false;
    return true;
}
static_assert(codesInOrder(), "the schemes stand in code order 1, 2, …");
static_assert(std::size(kSchemes) == kSchemeCount, "kSchemeCount counts the catalogue's rows");

}  // namespace

std::span<const SchemeInfo> schemes() { return kSchemes; }

const SchemeInfo* findScheme(int code) {
    if (code < 1 || code > static_cast<int>(std::size(kSchemes))) return nullptr;
    return &kSchemes[code - 1];
}

std::string_view trimmedCaption(const SchemeInfo& scheme) {
    std::string_view c = scheme.caption;
    while (!c.empty() && c.back() == ' ') c.remove_suffix(1);
    return c;
}

Calculator calculatorFor(int scheme) {
    const SchemeInfo* s = findScheme(scheme);
    return s ? s->calculator : nullptr;
}

ObservedCalculator observedCalculatorFor(int scheme) {
    const SchemeInfo* s = findScheme(scheme);
    return s ? s->observed : nullptr;
}

}  // namespace tabl1

// The scheme catalogue: the calculator of each scheme called with the
// arguments it takes in its own order, and the process graph of its states.
#include "Schemes.h"

#include <iterator>

namespace tabl1 {

namespace {

using In = CycleInputs;

// A calculator called with the inputs it takes, in its own order: every one
// starts with the frame's inputs and the condenser pressure, the rest named
// as members of CycleInputs.
template <auto calculator, auto... inputs>
void bound(const In& i, CycleResult& r, const MessageSink& show, CycleObserver* observer) {
    // The pack expands in the order the members are listed, so that order has to be the
    // calculator's own parameter order after Pk. The inputs are all doubles, so two swapped
    // members still compile and merely give wrong figures. With KPD_REN the call ends i.Pk,
    // i.KPDoiW, i.KPDnas, r, show, observer. The observer is passed explicitly because a call
    // through a function pointer has no default arguments.
    calculator(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.*inputs..., r, show,
               observer);
}

// Each of these constants is a pointer to one instantiation of bound, with the signature of
// ObservedCalculator. Being constexpr, it can serve as the template argument of row.
constexpr auto rankine = bound<KPD_REN, &In::KPDoiW, &In::KPDnas>;
constexpr auto gasReheat =
    bound<KPD_GPP, &In::Prasd, &In::Tpp, &In::KPDoiW, &In::KPDoiN, &In::dPspp, &In::KPDnas>;
// The efficiencies go W, S, N and each second-stage value follows its first: Prasd, Prasd2, Tpp,
// Tpp2. The list has to be checked against the declaration of KPD_GPP2 in Tabl1.h when either
// changes.
constexpr auto twoGasReheats =
    bound<KPD_GPP2, &In::Prasd, &In::Prasd2, &In::Tpp, &In::Tpp2, &In::KPDoiW, &In::KPDoiS,
          &In::KPDoiN, &In::dPspp, &In::dPspp2, &In::KPDnas>;
constexpr auto separator =
    bound<KPD_C, &In::Prasd, &In::KPDoiW, &In::KPDoiN, &In::dPspp, &In::KPDnas>;
constexpr auto twoSeparators =
    bound<KPD_C2, &In::Prasd, &In::Prasd2, &In::KPDoiW, &In::KPDoiS, &In::KPDoiN, &In::dPspp,
          &In::dPspp2, &In::KPDnas>;
constexpr auto separatorLiveSteamReheat =
    bound<KPD_CPP, &In::Prasd, &In::KPDoiW, &In::KPDoiN, &In::dPspp, &In::dTspp, &In::KPDnas>;
constexpr auto separatorTwoStageReheat =
    bound<KPD_CPP2, &In::Prasd, &In::Pq, &In::KPDoiW, &In::KPDoiN, &In::dPspp, &In::dTspp,
          &In::dTspp2, &In::KPDnas>;
constexpr auto liveSteamReheat =
    bound<KPD_PP, &In::Prasd, &In::KPDoiW, &In::KPDoiN, &In::dPspp, &In::dTspp, &In::KPDnas>;
constexpr auto twoSeparatorsTwoStageReheat =
    bound<KPD_C2PP2, &In::Prasd, &In::Prasd2, &In::Pq, &In::KPDoiW, &In::KPDoiS, &In::KPDoiN,
          &In::dPspp, &In::dPspp2, &In::dTspp, &In::dTspp2, &In::KPDnas>;

// Drops the observer parameter to fit the three-argument Calculator type. The calculator is a
// template argument, not a captured value, so each instantiation is a plain function whose address
// fits a function pointer.
template <ObservedCalculator calculator>
void unobserved(const In& i, CycleResult& r, const MessageSink& show) {
    calculator(i, r, show, nullptr);
}

// --- the process graphs, in the order the analyses list the processes ---------
//
// The boiler leads; the steam's path follows to the inlet of the last
// cylinder, the pumps of the drains and of the bleed condensate beside it;
// then the last cylinder, the condenser and its pump, and the streams that
// join the feed water, in the order the energy balance lists them.

using enum Point;
using K = ProcessKind;

// Starts where the mixings end, at Feed, and so closes the main loop of each graph below.
constexpr Process boiler{K::Boiler, "Котел", {Feed, Fresh}};
constexpr Process section(const char* name, Point from, Point to) { return {K::Expansion, name, {from, to}}; }
constexpr Process gasReheater(const char* name, Point from, Point to) { return {K::GasReheat, name, {from, to}}; }
constexpr Process drop(const char* name, Point from, Point to) { return {K::PressureDrop, name, {from, to}}; }
constexpr Process pump(const char* name, Point from, Point to) { return {K::Pump, name, {from, to}}; }
// Joins two point names with no equipment between them, hence the empty name. Without it the path
// would break where one process ends under one name and the next begins under another.
constexpr Process passage(Point from, Point to) { return {K::Passage, "", {from, to}}; }
// Steam taken off at `from` goes on under a point name of its own, from which a reheater's heating
// stream can then start.
constexpr Process branch(Point from, Point to) { return {K::Branch, "", {from, to}}; }
// The target is fixed at Feed, so only the joining stream is named.
constexpr Process mixing(Point joining) { return {K::Mixing, "", {joining, Feed}}; }
// Both streams leave the same inlet. The steam is the main stream and carries the loop on to the
// next cylinder; the water is the side stream and still needs a pump and a mixing to reach Feed.
constexpr Process separation(const char* name, Point inlet, Point steam, Point water) {
    return {K::Separation, name, {inlet, steam}, Stream{inlet, water}};
}
// The heated steam is the main stream, the heating steam the side stream. Both arguments have the
// same type, so exchanging them compiles but sends the main path along the heating side.
constexpr Process steamReheater(const char* name, Stream heated, Stream heating) {
    return {K::SteamReheat, name, heated, heating};
}

constexpr Process kHP = section("ЦВД", Fresh, HPExit);
// With a bleed the HP cylinder is split at BleedChamber into two expansions, which together
// replace kHP. Neither starts at IPInlet or LPInlet, so rowsAgreeWithGraphs does not take them for
// another cylinder.
constexpr Process kHPBeforeBleed = section("ЦВД до отбора", Fresh, BleedChamber);
constexpr Process kHPAfterBleed = section("ЦВД после отбора", BleedChamber, HPExit);
constexpr Process kIP = section("ЦСД", IPInlet, IPExit);
constexpr Process kLP = section("ЦНД", LPInlet, LPExit);
constexpr Process kCondensatePump = pump("Насос К", Condensate, Pumped);
constexpr Process kSepPump = pump("Насос С", SepWater, SepPumped);
constexpr Process kSep1Pump = pump("Насос С1", Sep1Water, Sep1Pumped);
constexpr Process kSep2Pump = pump("Насос С2", Sep2Water, Sep2Pumped);
constexpr Process kBleedPump = pump("Насос ПП1", Stage1Condensate, Stage1Pumped);
constexpr Process kSep = separation("Сепаратор С", SepInlet, SepSteam, SepWater);
constexpr Process kSep1 = separation("Сепаратор С1", Sep1Inlet, Sep1Steam, Sep1Water);
constexpr Process kSep2 = separation("Сепаратор С2", Sep2Inlet, Sep2Steam, Sep2Water);
constexpr Process kLiveSteam = branch(Fresh, HeatingSteam);
constexpr Process kBleed = branch(BleedChamber, Bleed);
constexpr Process kStage2Steam = branch(Fresh, Stage2Heating);
// Takes the steam on from Reheated1, where the first stage leaves it, so a graph that uses it
// needs a first stage ending there and kStage2Steam for its heating side.
constexpr Process kStage2 =
    steamReheater("ПП2", {Reheated1, Reheated2}, {Stage2Heating, Stage2Condensate});

// The exhaust is a parameter because the single turbine ends at TurbineExit and the schemes with
// an LP cylinder at LPExit.
constexpr Process condenser(Point exhaust) { return {K::Condensation, "Конденсатор", {exhaust, Condensate}}; }
constexpr Process kCondensateToFeed = mixing(Pumped);

// The shortest loop: Feed, Fresh, TurbineExit, Condensate, Pumped and back to Feed. It has no
// LPInlet, which is why its row says false for hasLP.
constexpr Process kRankine[] = {
    boiler,
    section("Турбина", Fresh, TurbineExit),
    condenser(TurbineExit), kCondensatePump, kCondensateToFeed,
};

constexpr Process kGasReheat[] = {
    boiler, kHP,
    gasReheater("ПП", HPExit, Reheated),
    drop("Потеря давления ПП–ЦНД", Reheated, LPInlet),
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
};

// Reheater 1 loses its pressure inside: its outlet is the IP inlet.
constexpr Process kTwoGasReheats[] = {
    boiler, kHP,
    gasReheater("ПП1", HPExit, Reheated1),
    passage(Reheated1, IPInlet),
    kIP,
    gasReheater("ПП2", IPExit, Reheated2),
    drop("Потеря давления ПП2–ЦНД", Reheated2, LPInlet),
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
};

// The path loss stands as two drops, one on each side of the separator, as oneSeparatorPass
// computes it: SepInlet behind half the loss, LPInlet behind all of it.
constexpr Process kSeparator[] = {
    boiler, kHP,
    drop("Потеря давления ЦВД–С", HPExit, SepInlet), kSep,
    drop("Потеря давления С–ЦНД", SepSteam, LPInlet),
    kSepPump,
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
    mixing(SepPumped),
};

constexpr Process kTwoSeparators[] = {
    boiler, kHP,
    drop("Потеря давления ЦВД–С1", HPExit, Sep1Inlet), kSep1,
    drop("Потеря давления С1–ЦСД", Sep1Steam, IPInlet),
    kIP,
    drop("Потеря давления ЦСД–С2", IPExit, Sep2Inlet), kSep2,
    drop("Потеря давления С2–ЦНД", Sep2Steam, LPInlet),
    kSep1Pump, kSep2Pump,
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
    mixing(Sep1Pumped), mixing(Sep2Pumped),
};

// The two side streams end differently: the separated water passes kSepPump before it mixes, while
// the heating condensate joins the feed water directly from the reheater.
constexpr Process kSeparatorLiveSteamReheat[] = {
    boiler, kHP,
    drop("Потеря давления ЦВД–С", HPExit, SepInlet), kSep,
    kLiveSteam,
    steamReheater("ПП", {SepSteam, Reheated}, {HeatingSteam, HeatingCondensate}),
    drop("Потеря давления ПП–ЦНД", Reheated, LPInlet),
    kSepPump,
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
    mixing(SepPumped), mixing(HeatingCondensate),
};

// Three side streams return here. The separated water and the bleed condensate go through pumps,
// the condensate of stage 2 joins without one.
constexpr Process kSeparatorTwoStageReheat[] = {
    boiler, kHPBeforeBleed, kBleed, kHPAfterBleed,
    drop("Потеря давления ЦВД–С", HPExit, SepInlet), kSep,
    steamReheater("ПП1", {SepSteam, Reheated1}, {Bleed, Stage1Condensate}),
    kStage2Steam, kStage2,
    drop("Потеря давления ПП2–ЦНД", Reheated2, LPInlet),
    kSepPump, kBleedPump,
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
    mixing(SepPumped), mixing(Stage1Pumped), mixing(Stage2Condensate),
};

// With no separator the reheater takes the HP exhaust itself, so its heated stream starts at
// HPExit instead of SepSteam.
constexpr Process kLiveSteamReheat[] = {
    boiler, kHP,
    kLiveSteam,
    steamReheater("ПП", {HPExit, Reheated}, {HeatingSteam, HeatingCondensate}),
    drop("Потеря давления ПП–ЦНД", Reheated, LPInlet),
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
    mixing(HeatingCondensate),
};

// Both reheat stages stand between the first separator and the IP cylinder, so Reheated2 leads to
// IPInlet here, not to LPInlet as in scheme 7. The second separator feeds the LP cylinder without
// reheat.
constexpr Process kTwoSeparatorsTwoStageReheat[] = {
    boiler, kHPBeforeBleed, kBleed, kHPAfterBleed,
    drop("Потеря давления ЦВД–С1", HPExit, Sep1Inlet), kSep1,
    steamReheater("ПП1", {Sep1Steam, Reheated1}, {Bleed, Stage1Condensate}),
    kStage2Steam, kStage2,
    drop("Потеря давления ПП2–ЦСД", Reheated2, IPInlet),
    kIP,
    drop("Потеря давления ЦСД–С2", IPExit, Sep2Inlet), kSep2,
    drop("Потеря давления С2–ЦНД", Sep2Steam, LPInlet),
    kSep1Pump, kSep2Pump, kBleedPump,
    kLP, condenser(LPExit), kCondensatePump, kCondensateToFeed,
    mixing(Sep1Pumped), mixing(Stage1Pumped), mixing(Stage2Condensate), mixing(Sep2Pumped),
};

// One row of the catalogue, with both forms of its calculator.
template <ObservedCalculator calculator>
constexpr SchemeInfo row(int code, const char* control, int place, const char* caption,
                         const char* cycleName, const char* picture, bool hasIP, bool hasLP,
                         int steamReheatStages, SteamNeed steam, int argument,
                         ProcessGraph processes) {
    // Both forms come from the one template argument, so a row cannot pair the plain calculator of
    // one scheme with the observed calculator of another.
    return SchemeInfo{code,      control, place,    caption,    cycleName,
                      picture,   hasIP,   hasLP,    steamReheatStages,
                      steam,     argument, unobserved<calculator>, calculator, processes};
}

using enum SteamNeed;

// Scheme 8 is shown sixth, beside the steam-reheat schemes; scheme 9 has
// separators like 4 to 8 and selects the separation pressure Pр as they do.
constexpr SchemeInfo kSchemes[] = {
    row<rankine>(1, "RB_REN", 1, "Цикл Ренкина", "Цикл Ренкина.", "Ris_SXEM/Sx1B.bmp",
                 false, false, 0, Either, 1, kRankine),
    row<gasReheat>(2, "RB_GPP", 2, "ЦВД+ газ-вый ПП+ ЦНД",
                   "Цикл с однократным \"газовым\" промперегревом пара.", "Ris_SXEM/Sx2B.bmp",
                   false, true, 0, Superheated, 4, kGasReheat),
    row<twoGasReheats>(3, "RB_GPP2", 3, "ЦВД+ газ-вый ПП1+ ЦСД+ газ-ый ПП2+ ЦНД",
                       "Цикл с двухкратным \"газовым\" промперегревом пара.",
                       "Ris_SXEM/Sx3B.bmp", true, true, 0, Superheated, 4, kTwoGasReheats),
    row<separator>(4, "RB_C", 4, "ЦВД+ С+ ЦНД", "Цикл с однократной внешней сепарацией.",
                   "Ris_SXEM/Sx4B.bmp", false, true, 0, DrySaturated, 4, kSeparator),
    row<twoSeparators>(5, "RB_C2", 5, "ЦВД+ С1+ ЦСД+ С2+ ЦНД",
                       "Цикл с двухкратной внешней сепарацией.", "Ris_SXEM/Sx5B.bmp", true,
                       true, 0, DrySaturated, 4, kTwoSeparators),
    row<separatorLiveSteamReheat>(
        6, "RB_CPP", 7, "ЦВД+ С+ паровой ПП+ ЦНД",
        "Цикл с внешней сепарацией и одноступенчатым паровым промперегревом пара.",
        "Ris_SXEM/Sx6B.bmp", false, true, 1, DrySaturated, 4, kSeparatorLiveSteamReheat),
    row<separatorTwoStageReheat>(
        7, "RB_CPP2", 8, "ЦВД+ С+ паровой ПП1-2+ ЦНД ",
        "Цикл с внешней сепарацией и двухступенчатым паровым промперегревом пара.",
        "Ris_SXEM/Sx7B.bmp", false, true, 2, DrySaturated, 8, kSeparatorTwoStageReheat),
    row<liveSteamReheat>(8, "RB_GPP1", 6, "ЦВД+ паровой ПП+ ЦНД",
                         "Цикл с одноступенчатым паровым промперегревом пара.",
                         "Ris_SXEM/Sx8B.bmp", false, true, 1, DrySaturated, 4, kLiveSteamReheat),
    row<twoSeparatorsTwoStageReheat>(
        9, "RadioButton1", 9, "ЦВД+ С1+ паровой ПП1-2+ ЦСД+ С2+ ЦНД  ",
        "Цикл с двухкратной внешней сепарацией и двухступенчатым паровым промперегревом "
        "пара.",
        "Ris_SXEM/Sx9B.bmp", true, true, 2, DrySaturated, 4, kTwoSeparatorsTwoStageReheat),
};

// findScheme uses code - 1 as the index, so a row out of order would return another scheme's data.
// The window's order is kept apart in `place`: scheme 8 has index 7 but place 6.
constexpr bool codesInOrder() {
    for (std::size_t k = 0; k < std::size(kSchemes); ++k)
        if (kSchemes[k].code != static_cast<int>(k) + 1) return false;
    return true;
}
static_assert(codesInOrder(), "the schemes stand in code order 1, 2, …");
// A new row therefore also needs kSchemeCount raised in Schemes.h, or the build stops here.
static_assert(std::size(kSchemes) == kSchemeCount, "kSchemeCount counts the catalogue's rows");

constexpr bool graphsWellFormed() {
    for (const SchemeInfo& s : kSchemes)
        if (!wellFormed(s.processes)) return false;
    return true;
}
static_assert(graphsWellFormed(),
              "every scheme's main loop closes, its side streams reach the feed water and "
              "each of its points lies on one of them");

// The row's cylinders and live-steam reheat stages are those of its graph.
constexpr bool rowsAgreeWithGraphs() {
    for (const SchemeInfo& s : kSchemes) {
        bool ip = false, lp = false;
        int stages = 0;
        for (const Process& p : s.processes) {
            // A cylinder is recognised by the point its expansion starts from, not by its name.
            // The single turbine and the HP sections start at Fresh or BleedChamber and count as
            // neither.
            ip = ip || (p.kind == K::Expansion && p.main.from == IPInlet);
            lp = lp || (p.kind == K::Expansion && p.main.from == LPInlet);
            // The comparison adds 0 or 1. Scheme 7 reaches 2 with its bleed-heated stage and
            // kStage2; scheme 3 stays at 0, since its reheaters are of kind GasReheat.
            stages += p.kind == K::SteamReheat;
        }
        if (ip != s.hasIP || lp != s.hasLP || stages != s.steamReheatStages) return false;
    }
    return true;
}
static_assert(rowsAgreeWithGraphs(), "a scheme's cylinders and reheat stages are its graph's");

}  // namespace

// The span views a static array, so it and pointers to its rows stay valid for the whole run.
std::span<const SchemeInfo> schemes() { return kSchemes; }

const SchemeInfo* findScheme(int code) {
    // Checked before the index is formed: 0 and 10 give nullptr, 1 and 9 the first and last rows.
    if (code < 1 || code > static_cast<int>(std::size(kSchemes))) return nullptr;
    return &kSchemes[code - 1];
}

// The result is a view into the row's own literal, so nothing is copied and it does not dangle.
// Its end is marked by its size, not by a terminating zero: for scheme 9 the two blanks still
// follow in memory. Blanks inside the caption stay.
std::string_view trimmedCaption(const SchemeInfo& scheme) {
    std::string_view c = scheme.caption;
    while (!c.empty() && c.back() == ' ') c.remove_suffix(1);
    return c;
}

// An unknown code gives a null function pointer, which the caller has to test before calling.
Calculator calculatorFor(int scheme) {
    const SchemeInfo* s = findScheme(scheme);
    return s ? s->calculator : nullptr;
}

// Returns the four-argument form from the same row, with the same null result for an unknown code.
ObservedCalculator observedCalculatorFor(int scheme) {
    const SchemeInfo* s = findScheme(scheme);
    return s ? s->observed : nullptr;
}

}  // namespace tabl1

// What all nine calculators share: the table and the argument orders, the
// in-out result, the switches, and the fresh-steam threshold.
#include "CycleTesting.h"
#include "cycles/Schemes.h"

#include <array>
#include <functional>

namespace cycles_test {
namespace {

using namespace tabl1;
using Field = std::optional<double> CycleResult::*;

constexpr std::array<Field, 5> kFields{&CycleResult::KPDt, &CycleResult::KPDi, &CycleResult::YkVD,
                                       &CycleResult::YkSD, &CycleResult::YkND};

// Every input different from every other and from the defaults, so that a
// swapped pair of arguments changes the result.
CycleInputs distinct() {
    CycleInputs in{};
    in.WetnessCoef = 1.2;
    in.PumpWork = 1;
    in.P0 = 7;
    in.T0 = 300;
    in.FreshSteam = 2;
    in.Pk = 0.012;
    in.Prasd = 2.1;
    in.Prasd2 = 0.25;
    in.Tpp = 440;
    in.Tpp2 = 430;
    in.Pq = 4.6;
    in.KPDoiW = 0.86;
    in.KPDoiS = 0.83;
    in.KPDoiN = 0.81;
    in.KPDnas = 0.66;
    in.dPspp = 3;
    in.dPspp2 = 4;
    in.dTspp = 14;
    in.dTspp2 = 11;
    return in;
}

using Direct = std::function<void(const CycleInputs&, CycleResult&, const MessageSink&)>;

// Each scheme's calculator called directly with its own inputs in its own order.
const std::array<Direct, 10> kDirect{
    nullptr,
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_REN(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.KPDoiW, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_GPP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Tpp, i.KPDoiW,
                i.KPDoiN, i.dPspp, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_GPP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
                 i.Tpp, i.Tpp2, i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_C(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
              i.KPDoiN, i.dPspp, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_C2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
               i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_CPP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
                i.KPDoiN, i.dPspp, i.dTspp, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_CPP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Pq,
                 i.KPDoiW, i.KPDoiN, i.dPspp, i.dTspp, i.dTspp2, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_PP(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.KPDoiW,
               i.KPDoiN, i.dPspp, i.dTspp, i.KPDnas, r, s);
    },
    [](const CycleInputs& i, CycleResult& r, const MessageSink& s) {
        KPD_C2PP2(i.WetnessCoef, i.PumpWork, i.P0, i.T0, i.FreshSteam, i.Pk, i.Prasd, i.Prasd2,
                  i.Pq, i.KPDoiW, i.KPDoiS, i.KPDoiN, i.dPspp, i.dPspp2, i.dTspp, i.dTspp2,
                  i.KPDnas, r, s);
    },
};

// The fields each scheme writes: no IP cylinder in 1, 2, 4, 6, 7, 8; no LP in 1.
bool writes(int scheme, Field f) {
    if (f == &CycleResult::YkSD) return scheme == 3 || scheme == 5 || scheme == 9;
    if (f == &CycleResult::YkND) return scheme != 1;
    return true;
}

void expectSameBits(const CycleResult& a, const CycleResult& b, int scheme) {
    for (Field f : kFields) {
        ASSERT_EQ((a.*f).has_value(), (b.*f).has_value()) << "scheme " << scheme;
        if (a.*f) {
            EXPECT_EQ(*(a.*f), *(b.*f)) << "scheme " << scheme;
        }
    }
}

TEST(CalculatorTable, EachSchemeCallsItsCalculatorInItsArgumentOrder) {
    const CycleInputs in = distinct();
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        Shown viaTable, direct;
        CycleResult a = handedIn(), b = handedIn();
        calculatorFor(scheme)(in, a, viaTable.sink());
        kDirect[scheme](in, b, direct.sink());
        EXPECT_TRUE(viaTable.texts.empty()) << "scheme " << scheme;
        expectSameBits(a, b, scheme);
    }
}

// The table entries are nine different calculators.
TEST(CalculatorTable, SchemesGiveDifferentEfficiencies) {
    const CycleInputs in = distinct();
    std::vector<double> seen;
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const double KPDi = *run(scheme, in).KPDi;
        for (double other : seen) EXPECT_NE(KPDi, other) << "scheme " << scheme;
        seen.push_back(KPDi);
    }
}

TEST(CalculatorTable, NoCalculatorOutsideOneToNine) {
    for (int code : {0, 10, -1, 255, 1000}) {
        EXPECT_EQ(calculatorFor(code), nullptr) << code;
        EXPECT_EQ(observedCalculatorFor(code), nullptr) << code;
    }
}

// A calculator writes what it reaches and never reads a field: whatever is
// handed in, the written fields come out the same and the others untouched.
TEST(CycleResultInOut, WritesItsFieldsOnly_NeverReadsThem) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const CycleResult marked = run(scheme, defaults());
        Shown shown;
        const CycleResult empty = run(scheme, defaults(), shown, CycleResult{});
        CycleResult zeros{0.0, 0.0, 0.0, 0.0, 0.0};
        zeros = run(scheme, defaults(), shown, zeros);
        for (Field f : kFields) {
            if (writes(scheme, f)) {
                ASSERT_TRUE((empty.*f).has_value()) << scheme;
                EXPECT_NE(*(marked.*f), kHandedIn) << scheme;
                EXPECT_EQ(*(marked.*f), *(empty.*f)) << scheme;
                EXPECT_EQ(*(zeros.*f), *(empty.*f)) << scheme;
            } else {
                EXPECT_EQ(*(marked.*f), kHandedIn) << scheme;
                EXPECT_FALSE((empty.*f).has_value()) << scheme;
                EXPECT_EQ(*(zeros.*f), 0.0) << scheme;
            }
        }
    }
}

// The thermal efficiency belongs to the ideal cycle: the wetness loss, the
// section and pump efficiencies and the pressure losses are all the real
// cycle's.
TEST(Switches, ThermalEfficiencyIgnoresEverythingReal) {
    using Change = std::pair<double CycleInputs::*, double>;
    const Change changes[] = {
        {&CycleInputs::WetnessCoef, 0},   {&CycleInputs::WetnessCoef, 2.5},
        {&CycleInputs::KPDoiW, 0.7},      {&CycleInputs::KPDoiW, 1.0},
        {&CycleInputs::KPDoiS, 0.6},      {&CycleInputs::KPDoiN, 0.65},
        {&CycleInputs::KPDnas, 0.3},      {&CycleInputs::dPspp, 10},
        {&CycleInputs::dPspp2, 12},
    };
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const double base = *run(scheme, defaults()).KPDt;
        const double baseInternal = *run(scheme, defaults()).KPDi;
        int realChanges = 0;
        for (const Change& c : changes) {
            CycleInputs in = defaults();
            in.*c.first = c.second;
            const CycleResult r = run(scheme, in);
            EXPECT_EQ(*r.KPDt, base) << "scheme " << scheme;
            if (*r.KPDi != baseInternal) ++realChanges;
        }
        EXPECT_GE(realChanges, 4) << "scheme " << scheme;  // the real cycle does respond
    }
}

TEST(Switches, WithoutPumpWork_PumpEfficiencyHasNoEffect) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const CycleInputs off = with({{&CycleInputs::PumpWork, 0}});
        const CycleInputs offOtherPump = with({{&CycleInputs::PumpWork, 0}, {&CycleInputs::KPDnas, 0.3}});
        expectSameBits(run(scheme, off), run(scheme, offOtherPump), scheme);

        const CycleResult on = run(scheme, defaults());
        const CycleResult offResult = run(scheme, off);
        // Pump work is a small debit on both work and heat.
        EXPECT_GT(*offResult.KPDt, *on.KPDt) << scheme;
        EXPECT_GT(*offResult.KPDi, *on.KPDi) << scheme;
        EXPECT_LT(*offResult.KPDt - *on.KPDt, 0.01) << scheme;
        // The switch does not touch the expansion.
        EXPECT_EQ(*offResult.YkVD, *on.YkVD) << scheme;
    }
}

// The schemes that reheat with live steam, from the catalogue.
std::vector<int> steamReheatSchemes() {
    std::vector<int> codes;
    for (const tabl1::SchemeInfo& s : tabl1::schemes())
        if (s.steamReheatStages > 0) codes.push_back(s.code);
    return codes;
}

// Above 22.08 MPa the steam-reheat schemes have nothing to heat with: they
// return at once, silently.
TEST(FreshSteamThreshold, SteamReheatSchemesReturnSilentlyAboveIt) {
    for (const int scheme : steamReheatSchemes()) {
        for (double fresh : {1.0, 2.0}) {
            Shown shown;
            const CycleResult r = run(scheme, with({{&CycleInputs::P0, 22.09},
                                                    {&CycleInputs::FreshSteam, fresh},
                                                    {&CycleInputs::T0, 600}}),
                                      shown);
            EXPECT_TRUE(shown.texts.empty()) << scheme;
            for (Field f : kFields) EXPECT_EQ(*(r.*f), kHandedIn) << scheme;
        }
    }
}

// Between the critical pressure and the threshold the test passes, and the
// saturated water at P0 then cannot be had.
TEST(FreshSteamThreshold, SteamReheatSchemesJustBelowItFailOnSaturatedWater) {
    for (const int scheme : steamReheatSchemes()) {
        for (double P0 : {22.07, 22.08}) {
            // Just above the critical temperature: the HP exhaust is wet, so
            // the separators pass and the reheater needs h′(P0).
            const CycleInputs in = with({{&CycleInputs::P0, P0}, {&CycleInputs::FreshSteam, 2},
                                         {&CycleInputs::T0, 390}});
            try {
                run(scheme, in);
                ADD_FAILURE() << "no failure: scheme " << scheme << " P0 " << P0;
            } catch (const mirtel::PropertyError& e) {
                EXPECT_STREQ(e.what(), "При данном давлении нет состояния насыщения (HSW_P)");
            }
        }
    }
}

// The other schemes go on above the threshold with h(P0, T0), whatever the
// fresh-steam choice.
TEST(FreshSteamThreshold, OtherSchemesUseT0AboveIt) {
    for (int scheme = 1; scheme <= 5; ++scheme) {
        const CycleInputs saturatedChoice = with({{&CycleInputs::P0, 22.09}});
        const CycleInputs superheatedChoice =
            with({{&CycleInputs::P0, 22.09}, {&CycleInputs::FreshSteam, 2}});
        Shown shown;
        const CycleResult r = run(scheme, saturatedChoice, shown);
        EXPECT_TRUE(shown.texts.empty()) << scheme;
        expectSameBits(r, run(scheme, superheatedChoice), scheme);
        EXPECT_GT(*r.KPDt, 0.3) << scheme;
    }
}

}  // namespace
}  // namespace cycles_test

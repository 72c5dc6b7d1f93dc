// Helpers shared by the calculator tests: collecting shown messages, a
// result whose fields are marked as handed in, and the hand balances'
// building blocks, written from the plant physics rather than from the
// calculators' code.
#pragma once

#include "properties/Mirtel.h"
#include "cycles/Tabl1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

namespace cycles_test {

using tabl1::CycleInputs;
using tabl1::CycleResult;
using tabl1::MessageSink;

// Collects every message a call shows.
struct Shown {
    std::vector<std::string> texts;
    MessageSink sink() {
        return [this](const std::string& text) { texts.push_back(text); };
    }
};

// What the caller hands in: a value no calculator can produce, so a field
// that still holds it was not written.
inline constexpr double kHandedIn = -777.25;

inline CycleResult handedIn() {
    return {kHandedIn, kHandedIn, kHandedIn, kHandedIn, kHandedIn};
}

// The window's defaults: dry saturated steam at 6 MPa, condenser 0.01 MPa,
// Pр 2, Pр2 0.2, Tпп 450, Tпп2 450, Pq 4.497, efficiencies 0.85, pump 0.65,
// no pressure losses, dTспп 15 and 10, both switches on.
inline CycleInputs defaults() {
    CycleInputs in{};
    in.WetnessCoef = 1.2;
    in.PumpWork = 1.0;
    in.P0 = 6;
    in.T0 = 400;
    in.FreshSteam = 1.0;
    in.Pk = 0.01;
    in.Prasd = 2;
    in.Prasd2 = 0.2;
    in.Tpp = 450;
    in.Tpp2 = 450;
    in.Pq = 4.497;
    in.KPDoiW = in.KPDoiS = in.KPDoiN = 0.85;
    in.KPDnas = 0.65;
    in.dPspp = in.dPspp2 = 0;
    in.dTspp = 15;
    in.dTspp2 = 10;
    return in;
}

// The defaults with some fields changed.
inline CycleInputs with(std::initializer_list<std::pair<double CycleInputs::*, double>> changes) {
    CycleInputs in = defaults();
    for (auto [field, value] : changes) in.*field = value;
    return in;
}

inline CycleResult run(int scheme, const CycleInputs& in, Shown& shown,
                       CycleResult start = handedIn()) {
    tabl1::calculatorFor(scheme)(in, start, shown.sink());
    return start;
}

inline CycleResult run(int scheme, const CycleInputs& in) {
    Shown ignored;
    return run(scheme, in, ignored);
}

// Fresh steam as the plant makes it: dry saturated at P0, or at T0.
inline double freshSteam(const CycleInputs& in) {
    if (in.P0 <= 22.08 && in.FreshSteam == 1) return mirtel::HSP_P(in.P0);
    return mirtel::h_pt(in.P0, in.T0);
}

// The two passes, as the hand balances see them.
enum class Cycle { Ideal, Real };

inline double dropTo(Cycle c, const CycleInputs& in, double P1, double h1, double KPDoi,
                     double P2) {
    const tabl1::Expansion e = tabl1::OTSEK(in.WetnessCoef, P1, h1, KPDoi, P2, [](auto&) {});
    return c == Cycle::Ideal ? e.h2s : e.h2;
}

// Pressure behind a share of a path loss in the real cycle.
inline double behind(Cycle c, double P, double share) {
    return c == Cycle::Ideal ? P : P * (1 - share);
}

// Specific work of lifting water from p to P0: v′·Δp, 1 MPa·m³/kg = 1000 kJ/kg.
inline double pumpWork(Cycle c, const CycleInputs& in, double p) {
    if (in.PumpWork == 0) return 0;
    const double ideal = mirtel::VSW_P(p) * (in.P0 - p) * 1000;
    return c == Cycle::Ideal ? ideal : ideal / in.KPDnas;
}

inline double hf(double p) { return mirtel::HSW_P(p); }
inline double hg(double p) { return mirtel::HSP_P(p); }

// Moisture of steam of enthalpy h at p: the liquid share of the mixture.
inline double moisture(double p, double h) { return (hg(p) - h) / (hg(p) - hf(p)); }

// The first law over a whole cycle.
inline double firstLaw(double heatAdded, double heatRejected) {
    return 1 - heatRejected / heatAdded;
}

// What a hand balance expects of one call.
struct Expected {
    double KPDt, KPDi, YkVD;
    std::optional<double> YkSD, YkND;
};

inline void expectMatches(const CycleResult& r, const Expected& e, double tol = 1e-12) {
    ASSERT_TRUE(r.KPDt && r.KPDi && r.YkVD);
    EXPECT_NEAR(*r.KPDt, e.KPDt, tol);
    EXPECT_NEAR(*r.KPDi, e.KPDi, tol);
    EXPECT_NEAR(*r.YkVD, e.YkVD, tol);
    if (e.YkSD) {
        ASSERT_TRUE(r.YkSD);
        EXPECT_NEAR(*r.YkSD, *e.YkSD, tol);
    }
    if (e.YkND) {
        ASSERT_TRUE(r.YkND);
        EXPECT_NEAR(*r.YkND, *e.YkND, tol);
    }
}

// A named set of inputs, for tables of cases.
struct Case {
    const char* name;
    CycleInputs in;
};

inline std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

}  // namespace cycles_test

// Tabl1: the turbine-section expansion and the nine cycle calculators.
//
// Pressures MPa, temperatures °C, enthalpies kJ/kg, efficiencies and wetness
// as fractions; dPspp and dPspp2 in per cent. Property failures propagate as
// mirtel::PropertyError. A message that a calculator shows goes to the
// caller's MessageSink, after which the calculator returns as the scheme says.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tabl1 {

// The outputs of one calculator call. Every field is in-out: a calculator
// assigns a field when it reaches it and never reads it, so a field it does
// not reach keeps what the caller handed in (an empty optional stays empty:
// "not computed").
struct CycleResult {
    std::optional<double> KPDt;
    std::optional<double> KPDi;
    std::optional<double> YkVD;
    std::optional<double> YkSD;
    std::optional<double> YkND;
};

using MessageSink = std::function<void(const std::string&)>;

// Pressure of dry saturated steam whose entropy is s (kJ/(kg·K)).
double PSP_S(double s, const MessageSink& show);

struct Expansion {
    double h2s;  // isentropic exit enthalpy
    double h2;   // real exit enthalpy
};
Expansion OTSEK(double WetnessCoef, double P1, double h1, double KPDoi, double P2,
                const MessageSink& show);

void KPD_REN(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double KPDoiW, double KPDnas, CycleResult& r, const MessageSink& show);
void KPD_GPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double Tpp, double KPDoiW, double KPDoiN, double dPspp,
             double KPDnas, CycleResult& r, const MessageSink& show);
void KPD_GPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Prasd2, double Tpp, double Tpp2, double KPDoiW,
              double KPDoiS, double KPDoiN, double dPspp, double dPspp2, double KPDnas,
              CycleResult& r, const MessageSink& show);
void KPD_C(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
           double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double KPDnas,
           CycleResult& r, const MessageSink& show);
void KPD_C2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double Prasd2, double KPDoiW, double KPDoiS, double KPDoiN,
            double dPspp, double dPspp2, double KPDnas, CycleResult& r, const MessageSink& show);
void KPD_CPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
             double KPDnas, CycleResult& r, const MessageSink& show);
void KPD_CPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Pq, double KPDoiW, double KPDoiN, double dPspp,
              double dTspp, double dTspp2, double KPDnas, CycleResult& r,
              const MessageSink& show);
void KPD_PP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
            double KPDnas, CycleResult& r, const MessageSink& show);
void KPD_C2PP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
               double Pk, double Prasd, double Prasd2, double Pq, double KPDoiW, double KPDoiS,
               double KPDoiN, double dPspp, double dPspp2, double dTspp, double dTspp2,
               double KPDnas, CycleResult& r, const MessageSink& show);

// Everything any calculator may take, for the calculator table.
struct CycleInputs {
    double WetnessCoef, PumpWork, P0, T0, FreshSteam, Pk;
    double Prasd, Prasd2, Tpp, Tpp2, Pq;
    double KPDoiW, KPDoiS, KPDoiN, KPDnas;
    double dPspp, dPspp2, dTspp, dTspp2;
};

// Calls the scheme's calculator with the arguments it takes, in its order.
using Calculator = void (*)(const CycleInputs&, CycleResult&, const MessageSink&);

// The calculator of SchemeKind 1..9; nullptr for any other code.
Calculator calculatorFor(int scheme);

}  // namespace tabl1

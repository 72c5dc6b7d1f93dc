// Tabl1: the turbine-section expansion and the nine cycle calculators.
//
// Pressures MPa, temperatures °C, enthalpies kJ/kg, efficiencies and wetness
// as fractions; dPspp and dPspp2 in per cent. Property failures propagate as
// mirtel::PropertyError. A message that a calculator shows goes to the
// caller's MessageSink, after which the calculator returns as the scheme says.
#pragma once

#include "Points.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// --- state points, for a caller that wants to see the cycle itself -------

// The thermal pass computes the ideal cycle (KPDt), the internal pass the
// real one (KPDi and the wetness).
enum class PassKind { Thermal, Internal };

// One state of a pass, under its point's name. p MPa and h kJ/kg are the
// calculator's own; flow is the mass through the state per kg of steam
// entering the HP cylinder. t °C and s kJ/(kg·K) are derived from p and h (T_PH, S_PH), x
// only for a state on or inside the saturation dome; each stays empty where
// the property unit cannot give it.
struct StatePoint {
    Point point;
    std::string name;
    double p;
    double h;
    double flow;
    std::optional<double> t;
    std::optional<double> s;
    std::optional<double> x;
};

// Receives the points of each pass that runs to its end, in the order of
// the steam's path. Watching changes nothing the calculator computes; the
// derived states are evaluated only for an observer.
class CycleObserver {
public:
    virtual ~CycleObserver() = default;
    virtual void point(PassKind pass, const StatePoint& point) = 0;
};

// An observer that keeps the points of each pass.
class StatePointLog : public CycleObserver {
public:
    std::vector<StatePoint> thermal;
    std::vector<StatePoint> internal;
    void point(PassKind pass, const StatePoint& point) override;
};

// Pressure of dry saturated steam whose entropy is s (kJ/(kg·K)).
double PSP_S(double s, const MessageSink& show);

struct Expansion {
    double h2s;  // isentropic exit enthalpy
    double h2;   // real exit enthalpy
};
Expansion OTSEK(double WetnessCoef, double P1, double h1, double KPDoi, double P2,
                const MessageSink& show);

// The nine calculators. Each writes the fields of r it reaches; an observer,
// when given, receives the state points of each pass.
void KPD_REN(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double KPDoiW, double KPDnas, CycleResult& r, const MessageSink& show,
             CycleObserver* observer = nullptr);
void KPD_GPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double Tpp, double KPDoiW, double KPDoiN, double dPspp,
             double KPDnas, CycleResult& r, const MessageSink& show,
             CycleObserver* observer = nullptr);
void KPD_GPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Prasd2, double Tpp, double Tpp2, double KPDoiW,
              double KPDoiS, double KPDoiN, double dPspp, double dPspp2, double KPDnas,
              CycleResult& r, const MessageSink& show, CycleObserver* observer = nullptr);
void KPD_C(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
           double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double KPDnas,
           CycleResult& r, const MessageSink& show, CycleObserver* observer = nullptr);
void KPD_C2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double Prasd2, double KPDoiW, double KPDoiS, double KPDoiN,
            double dPspp, double dPspp2, double KPDnas, CycleResult& r, const MessageSink& show,
            CycleObserver* observer = nullptr);
void KPD_CPP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
             double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
             double KPDnas, CycleResult& r, const MessageSink& show,
             CycleObserver* observer = nullptr);
void KPD_CPP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
              double Pk, double Prasd, double Pq, double KPDoiW, double KPDoiN, double dPspp,
              double dTspp, double dTspp2, double KPDnas, CycleResult& r,
              const MessageSink& show, CycleObserver* observer = nullptr);
void KPD_PP(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
            double Pk, double Prasd, double KPDoiW, double KPDoiN, double dPspp, double dTspp,
            double KPDnas, CycleResult& r, const MessageSink& show,
            CycleObserver* observer = nullptr);
void KPD_C2PP2(double WetnessCoef, double PumpWork, double P0, double T0, double FreshSteam,
               double Pk, double Prasd, double Prasd2, double Pq, double KPDoiW, double KPDoiS,
               double KPDoiN, double dPspp, double dPspp2, double dTspp, double dTspp2,
               double KPDnas, CycleResult& r, const MessageSink& show,
               CycleObserver* observer = nullptr);

// Everything any calculator may take, for the calculator table.
struct CycleInputs {
    double WetnessCoef, PumpWork, P0, T0, FreshSteam, Pk;
    double Prasd, Prasd2, Tpp, Tpp2, Pq;
    double KPDoiW, KPDoiS, KPDoiN, KPDnas;
    double dPspp, dPspp2, dTspp, dTspp2;
};

// Calls the scheme's calculator with the arguments it takes, in its order.
using Calculator = void (*)(const CycleInputs&, CycleResult&, const MessageSink&);

// The calculator of a SchemeKind in the catalogue (Schemes.h); nullptr for
// any other code.
Calculator calculatorFor(int scheme);

// The same calculators with an observer of their state points (may be null).
using ObservedCalculator = void (*)(const CycleInputs&, CycleResult&, const MessageSink&,
                                    CycleObserver*);
ObservedCalculator observedCalculatorFor(int scheme);

}  // namespace tabl1

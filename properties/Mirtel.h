// Mirtel: water and steam properties after IAPWS-IF97.
//
// Units throughout: p MPa, t °C, h kJ/kg, s kJ/(kg·K), v m³/kg, dryness x as
// a fraction. Pressure always comes first. Every function is a pure function
// of its arguments; a failure throws PropertyError carrying the unit's own
// message, and arithmetic faults are caught by FloatingPointGuard (Errors.h).
#pragma once

#include "Errors.h"

#include <cstdint>
#include <string>

namespace mirtel {

// Region numbers of a state; -1, 21, 22 and 23 come only from REGION_PH and
// REGION_PS.
using RegionCode = std::int32_t;

inline constexpr double R = 0.461526;        // kJ/(kg·K)
inline constexpr double P_CRIT = 22.064;     // MPa
inline constexpr double T_CRIT = 373.946;    // °C

// --- the region of a state: its code and its title ------------------------
void REGION_PT(double p, double t, RegionCode& code, std::string& title);
void REGION_PH(double p, double h, RegionCode& code, std::string& title);
void REGION_PS(double p, double s, RegionCode& code, std::string& title);

// The functions below hand back reals. Where no floating-point flags exist
// the guard judges those values instead: there (the web build) the units that
// call this one are compiled with TERBA_GATED_PROPERTIES and so reach the
// gate's functions of the same names, which call these and note what they
// hand back, while the unit's calls among its own functions stay ungated.
#ifdef TERBA_GATED_PROPERTIES
inline namespace gated {
#endif

// --- common helpers and the saturation line -----------------------------
double POWI(std::int32_t n, double x);         // x^n by repeated multiplication
double TS_P(double p);                         // p MPa → saturation t °C (eq. 31)
double PS_T(double t);                         // t °C → saturation p MPa (eq. 30)

// --- regions 1 and 2 ---------------------------------------------------
double HW_PT(double p, double t);              // region 1 h, subcooling checked
double SW_PT(double p, double t);              // region 1 s, subcooling checked
double VW_PT(double p, double t);              // region 1 v, subcooling checked
double V1_PT(double p, double t);              // region 1 v, no check
double H2_PT(double p, double t);              // region 2 h, no check
double S2_PT(double p, double t);              // region 2 s, no check
double V2_PT(double p, double t);              // region 2 v, no check
double VSW1_P(double p);                       // saturated water v below 350 °C

// --- saturated states ----------------------------------------------------
double HSW_P(double p);
double SSW_P(double p);
double VSW_P(double p);
double HSP_P(double p);
double SSP_P(double p);
double HSW_T(double t);
double SSW_T(double t);
double HSP_T(double t);
double SSP_T(double t);

// --- region 3 and region 5 ---------------------------------------------
double Z3_VT(double v, double t);              // δ·∂φ/∂δ of region 3
void VKR_PT(double p, double t, double& V1, double& V2);  // liquid-, vapour-side v
double H3_PT(double p, double t, int branch);  // branch 1 liquid side, 2 vapour side
double S3_PT(double p, double t, int branch);
double H5_PT(double p, double t);              // 1997 region 5, no check
double S5_PT(double p, double t);

// --- general functions of (p, t) and of dryness ---------------------------
double h_pt(double p, double t);
double S_PT(double p, double t);
double H_PX(double p, double x);
double S_PX(double p, double x);

// --- backward functions --------------------------------------------------
double T_PH1(double p, double h);
double T_PH2a(double p, double h);
double T_PH2b(double p, double h);
double T_PH2c(double p, double h);
double T_PH3(double p, double h);
double T_PH(double p, double h);
double S_PH(double p, double h);
double T_PS1(double p, double s);
double T_PS2a(double p, double s);
double T_PS2b(double p, double s);
double T_PS2c(double p, double s);
double T_PS3(double p, double s);
double T_PS(double p, double s);
double H_PS(double p, double s);

#ifdef TERBA_GATED_PROPERTIES
}  // namespace gated
#endif

}  // namespace mirtel

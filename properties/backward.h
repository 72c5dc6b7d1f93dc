// Pieces shared by the (p,h) and (p,s) functions: the backward sums, the
// region titles, and the saturated states and wet-steam mixtures evaluated
// from a saturation temperature the caller already has.
//
// Each helper returns exactly the double of the public function it stands
// for (HSW_P, HSP_P, SSW_P, SSP_P, H_PX, S_PX): it only avoids computing
// TS_P(p), PS_T(ts) and the subcooling check more than once per call.
#pragma once

#include "Mirtel.h"
#include "boundaries.h"
#include "region1.h"
#include "region2.h"
#include "region3.h"
#include "sums.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

namespace mirtel::detail {

// Σ nᵢ·x^Iᵢ·y^Jᵢ over a table, in table order, each term as
// n·POWI(I, x)·POWI(J, y), with the powers formed once per call.
template <const auto& table>
double backward_sum(double x, double y) {
    constexpr std::size_t M = std::size(table);
    const Powers<max_abs_I(table)> xs(x);
    const Powers<max_abs_J(table)> ys(y);
    double sum = 0.0;
    for_each_row<M>([&](auto k) {
        constexpr Term t = table[k];
        sum = sum + t.n * xs.template at<t.I>() * ys.template at<t.J>();
    });
    return sum;
}

// The region-3 temperature of T_PH3 and T_PS3: the temperature at which
// forward(p, t) equals y, by chords between 350 °C and the B23 line. At or
// below 22.064 MPa the saturation line replaces the end on its side (ts with
// its water value yw or steam value ys), a wet y gives ts at once, and the
// chords are false position; above it each new point replaces an end by the
// sign of the residual, so the ends need not enclose the root: a secant walk.
struct Region3Search {
    double (*forward)(double p, double t);
    double tolerance;          // on the relative residual
    int limit;                 // steps before giving up
    const char* upperMessage;  // above 22.064 MPa
    const char* lowerMessage;  // at or below it
};

inline double region3_temperature(const Region3Search& search, double p, double y, double yL,
                                  double yH, double ts, double yw, double ys) {
    double TL = 350;
    double TH = b23_T(p) - 273.15;
    int i = 0;
    if (p > P_CRIT) {
        for (;;) {
            const double Tn = TL + (TH - TL) * (y - yL) / (yH - yL);
            const double yn = search.forward(p, Tn);
            const double r = (y - yn) / y;
            if (r < 0) {
                TL = Tn;
                yL = yn;
            } else {
                TH = Tn;
                yH = yn;
            }
            if (++i > search.limit) HALT_MSG(search.upperMessage);
            if (std::fabs(r) < search.tolerance) return Tn;
        }
    }
    if (y < yw) {
        TH = ts;
        yH = yw;
    }
    if (y > ys) {
        TL = ts;
        yL = ys;
    }
    if (yw < y && y < ys) return ts;
    for (;;) {
        const double Tn = TL + (TH - TL) * (y - yL) / (yH - yL);
        const double yn = search.forward(p, Tn);
        const double r = std::fabs((y - yn) / y);
        if (yn < y) {
            TL = Tn;
            yL = yn;
        } else {
            TH = Tn;
            yH = yn;
        }
        if (++i > search.limit) HALT_MSG(search.lowerMessage);
        if (r < search.tolerance) return Tn;
    }
}

// Region codes of the (p,h) and (p,s) tests; NO_RULE marks a point that no
// rule matched, which the tests report as out of range.
inline constexpr RegionCode WET = -1;
inline constexpr RegionCode NO_RULE = -1000;

// The title belonging to a code of REGION_PH or REGION_PS.
std::string backward_title(RegionCode code);

inline constexpr const char* TITLE_OUT_OF_RANGE = "  ОБЛАСТЬ НЕДОПУСТИМЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ";

// Saturated states at p with ts = TS_P(p) already known (p ≤ 22.064).
// Above 350 °C both phases come from one search of the two region-3 volumes
// on the line. Up to 350 °C the checked region functions would pass their
// subcooling check at ts itself, so the unchecked sums give the same value.
struct Saturated {
    double water = 0;
    double steam = 0;
};

inline Saturated saturated_h(double p, double ts) {
    if (ts <= 350) return {region1_h(p, ts), region2_h(p, ts)};
    double V1 = 0, V2 = 0;
    vkr_pt(p, ts, ts, Side::both, V1, V2);
    return {region3_h(V1, ts), region3_h(V2, ts)};
}

inline Saturated saturated_s(double p, double ts) {
    if (ts <= 350) return {region1_s(p, ts), region2_s(p, ts)};
    double V1 = 0, V2 = 0;
    vkr_pt(p, ts, ts, Side::both, V1, V2);
    return {region3_s(V1, ts), region3_s(V2, ts)};
}

// H_PX(p, x) and S_PX(p, x) for 0 ≤ x ≤ 1 with ts = TS_P(p). Up to 350 °C the
// saturated states are those at (PS_T(ts), ts), where TS_P(PS_T(ts)) lies
// within about 1e-13 of ts, far inside the 0.0001 °C that the subcooling
// check of HW_PT and SW_PT allows; above 350 °C the public functions run.
template <double (*water)(double, double), double (*steam)(double, double),
          double (*general)(double, double)>
double mixture(double p, double x, double ts) {
    if (ts > 350) return general(p, x);
    const double ps = PS_T(ts);
    const double w = water(ps, ts);
    const double st = steam(ps, ts);
    if (x == 0) return w;
    if (x == 1) return st;
    return (1 - x) * w + x * st;
}

inline double wet_h(double p, double x, double ts) { return mixture<region1_h, region2_h, H_PX>(p, x, ts); }
inline double wet_s(double p, double x, double ts) { return mixture<region1_s, region2_s, S_PX>(p, x, ts); }

// The tails that T_PH, S_PH and T_PH3 share with T_PS, H_PS and T_PS3: y is
// the given quantity (h or s), yw and ys its saturated values y′ and y″.
// The states on the saturation line that a (p,y) test found below 22.064 MPa.
struct LineStates {
    double ts = 0;
    double yw = 0;
    double ys = 0;
    bool yw_known = false;
};

// The quantity's saturated water and steam from the pressure (HSW_P, HSP_P
// or SSW_P, SSP_P).
struct SaturatedOf {
    double (*water)(double p);
    double (*steam)(double p);
};

// The region-3 temperature with the saturated states that belong to it:
// none above 22.064 MPa, at 22.064 MPa those of the line itself.
using Region3Solver = double (*)(double p, double y, double yL, double yH, double ts, double yw,
                                 double ys);
inline double region3_at_line(Region3Solver solve, SaturatedOf sat, double p, double y, double yL,
                              double yH) {
    if (p > P_CRIT) return solve(p, y, yL, yH, 0, 0, 0);
    const double yw = sat.water(p);
    const double ys = sat.steam(p);
    return solve(p, y, yL, yH, TS_P(p), yw, ys);
}

// The other quantity of a (p,y) point once a backward test and equation gave
// its temperature T: the forward function above 22.064 MPa, the wet mixture
// on and under the dome, the single-phase region of the test elsewhere.
// Without y′ the test had y > y″ > y′.
struct OtherQuantity {
    double (*forward)(double p, double T);
    double (*wet)(double p, double x, double ts);
    double (*single_phase)(RegionCode code, double p, double T, double ts);
    SaturatedOf sat;
};
inline double other_quantity(const OtherQuantity& q, RegionCode code, double p, double y,
                             double T, LineStates line) {
    if (p > P_CRIT) return q.forward(p, T);
    if (p == P_CRIT) {
        line.yw = q.sat.water(p);
        line.ys = q.sat.steam(p);
        line.ts = TS_P(p);
        line.yw_known = true;
    }
    if (line.yw_known && y == line.yw) return q.wet(p, 0, line.ts);
    if (y == line.ys) return q.wet(p, 1, line.ts);
    if ((line.yw_known && y < line.yw) || y > line.ys) return q.single_phase(code, p, T, line.ts);
    return q.wet(p, (y - line.yw) / (line.ys - line.yw), line.ts);
}

}  // namespace mirtel::detail

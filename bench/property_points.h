// The point sets and cases shared by bench_properties and count_properties,
// so that the wall-clock medians and the instruction counts measure the very
// same calls.
//
// Every set holds POINTS points spread over its region by a two-dimensional
// low-discrepancy sequence; a point is kept only when the property unit's own
// region test puts it where the set says. The sets are built in full before
// any case runs, whichever case is chosen, so that a count of one case minus
// the count of the empty case leaves only the calls themselves.
#pragma once

#include "properties/Mirtel.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace property_points {

inline constexpr std::size_t POINTS = 4096;  // a power of two: i % POINTS is a mask

struct Pair {
    double p;
    double x;  // t, h, s or dryness, as the set says
};

struct PointSets {
    std::vector<Pair> region1, region2, region3, region5;  // (p, t)
    std::vector<double> below350, above350;                 // p of saturated states
    std::vector<Pair> phSuperheated, phWet;                  // (p, h)
    std::vector<Pair> psSuperheated, psWet;                  // (p, s)
};

// The k-th point of the R2 sequence in the unit square.
inline void r2(std::size_t k, double& u, double& v) {
    constexpr double a1 = 0.7548776662466927;  // 1/g, g the plastic number
    constexpr double a2 = 0.5698402909980532;  // 1/g²
    u = std::fmod(0.5 + a1 * double(k), 1.0);
    v = std::fmod(0.5 + a2 * double(k), 1.0);
}

inline double logSpread(double lo, double hi, double u) { return lo * std::pow(hi / lo, u); }

inline mirtel::RegionCode regionOf(double p, double t) {
    mirtel::RegionCode code = -99;
    std::string title;
    try {
        mirtel::REGION_PT(p, t, code, title);
    } catch (const mirtel::PropertyError&) {
        return -99;
    }
    return code;
}

// POINTS points (p, t), p log-spread over [pLo, pHi] and t over [tLo, tHi],
// of which REGION_PT gives one of the wanted codes and which lie at least
// 0.5 K off the saturation line.
inline std::vector<Pair> regionSet(double pLo, double pHi, double tLo, double tHi,
                                   std::initializer_list<mirtel::RegionCode> wanted) {
    std::vector<Pair> out;
    for (std::size_t k = 0; out.size() < POINTS; ++k) {
        double u, v;
        r2(k, u, v);
        const double p = logSpread(pLo, pHi, u);
        const double t = tLo + (tHi - tLo) * v;
        const mirtel::RegionCode code = regionOf(p, t);
        bool keep = false;
        for (mirtel::RegionCode w : wanted) keep = keep || code == w;
        if (keep && std::fabs(t - mirtel::TS_P(p)) > 0.5) out.push_back({p, t});
    }
    return out;
}

inline std::vector<double> pressureSet(double pLo, double pHi) {
    std::vector<double> out;
    for (std::size_t k = 0; k < POINTS; ++k) {
        double u, v;
        r2(k, u, v);
        out.push_back(pLo + (pHi - pLo) * u);
    }
    return out;
}

inline std::vector<Pair> wetSet(double (*of_px)(double, double)) {
    std::vector<Pair> out;
    for (std::size_t k = 0; k < POINTS; ++k) {
        double u, v;
        r2(k, u, v);
        const double p = logSpread(0.001, 16.5, u);
        const double x = 0.01 + 0.98 * v;
        out.push_back({p, of_px(p, x)});
    }
    return out;
}

// Superheated steam is taken at and below 16.5 MPa, where the saturated
// states that the region tests need come from regions 1 and 2.
inline PointSets makePointSets() {
    PointSets s;
    s.region1 = regionSet(0.001, 100, 0, 350, {1});
    s.region2 = regionSet(0.001, 100, 0, 800, {2});
    s.region3 = regionSet(16.6, 100, 350, 450, {3, 31, 32});
    s.region5 = regionSet(0.001, 10, 800.001, 1000, {5});
    s.below350 = pressureSet(0.001, 16.5);
    s.above350 = pressureSet(16.6, 22.06);
    const std::vector<Pair> steam = regionSet(0.001, 16.5, 0, 800, {2});
    for (const Pair& q : steam) {
        s.phSuperheated.push_back({q.p, mirtel::h_pt(q.p, q.x)});
        s.psSuperheated.push_back({q.p, mirtel::S_PT(q.p, q.x)});
    }
    s.phWet = wetSet(mirtel::H_PX);
    s.psWet = wetSet(mirtel::S_PX);
    return s;
}

// One call of a case on point i of its set.
using CaseFn = double (*)(const PointSets&, std::size_t i);

struct Case {
    const char* name;
    CaseFn call;
};

#define PROPERTY_CASE(NAME, SET, EXPR) \
    {NAME, [](const PointSets& s, std::size_t i) { const auto& q = s.SET[i % POINTS]; return EXPR; }}

inline const std::vector<Case>& cases() {
    using namespace mirtel;
    static const std::vector<Case> all = {
        // Indexes a point like every case and calls nothing.
        PROPERTY_CASE("empty", region1, q.p),
        PROPERTY_CASE("h_pt_region1", region1, h_pt(q.p, q.x)),
        PROPERTY_CASE("h_pt_region2", region2, h_pt(q.p, q.x)),
        PROPERTY_CASE("h_pt_region3", region3, h_pt(q.p, q.x)),
        PROPERTY_CASE("h_pt_region5", region5, h_pt(q.p, q.x)),
        PROPERTY_CASE("S_PT_region1", region1, S_PT(q.p, q.x)),
        PROPERTY_CASE("S_PT_region2", region2, S_PT(q.p, q.x)),
        PROPERTY_CASE("S_PT_region3", region3, S_PT(q.p, q.x)),
        PROPERTY_CASE("S_PT_region5", region5, S_PT(q.p, q.x)),
        PROPERTY_CASE("HSW_P_below350", below350, HSW_P(q)),
        PROPERTY_CASE("HSW_P_above350", above350, HSW_P(q)),
        PROPERTY_CASE("HSP_P_below350", below350, HSP_P(q)),
        PROPERTY_CASE("HSP_P_above350", above350, HSP_P(q)),
        PROPERTY_CASE("T_PH_superheated", phSuperheated, T_PH(q.p, q.x)),
        PROPERTY_CASE("T_PH_wet", phWet, T_PH(q.p, q.x)),
        PROPERTY_CASE("S_PH_superheated", phSuperheated, S_PH(q.p, q.x)),
        PROPERTY_CASE("S_PH_wet", phWet, S_PH(q.p, q.x)),
        PROPERTY_CASE("H_PS_superheated", psSuperheated, H_PS(q.p, q.x)),
        PROPERTY_CASE("H_PS_wet", psWet, H_PS(q.p, q.x)),
    };
    return all;
}

#undef PROPERTY_CASE

}  // namespace property_points

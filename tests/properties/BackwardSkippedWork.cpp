// The (p,h) and (p,s) functions compute each saturated state once per call
// and skip what no rule needs. Here they are held against a plain rendering
// of the same algorithms that computes everything, every time, through the
// public functions: codes, temperatures, entropies, enthalpies, messages and
// warnings must agree bit for bit on a grid over the whole range. The same
// sweep proves that no valid input raises an arithmetic fault.
#include "properties/Mirtel.h"
#include "properties/boundaries.h"
#include "properties/region1.h"
#include "properties/region2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace mirtel;

namespace {

// Lies outside the codes the rules assign (-1, 1, 3, 4, 21, 22, 23), so a value still standing
// after the last rule means that none matched.
constexpr RegionCode NONE = -99;

// --- the plain rendering -----------------------------------------------

RegionCode plainRegionPH(double p, double h) {
    // The limits carry a small margin, so the nominal ends such as 100 MPa and h = 4642.8 pass
    // even with rounding in the last digits.
    if (p > 100.00000000001 || p < 0.000999999999 || h < -1e-13 || h > 4642.8000000001)
        HALT_MSG("ЗАДАННЫЕ P И H ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:");
    const double h350 = h_pt(p, 350);
    // The zeros stay above 22.064 MPa. Each rule that reads hw or hs is bounded in pressure, so
    // they decide nothing there; without the bound in the last rule, h = 0 at 25 MPa would count
    // as saturated.
    double hw = 0, hs = 0;
    if (p < 22.064) {
        hs = HSP_P(p);
        hw = HSW_P(p);
    }
    // The rules run in sequence and a later match overwrites an earlier one, so their order is
    // part of the algorithm. At 20 MPa a wet h = 1900 first gets -1 and then 3, because it lies
    // between h350 and hB.
    RegionCode code = NONE;
    if (p < 22.064 && hw < h && h < hs) code = -1;
    if ((p <= 16.5292 && h <= hw) || (p > 16.5292 && h <= h350)) code = 1;
    if (p <= 4 && h >= HSP_P(p)) code = 21;
    if (4 < p && p <= 6.5467 && h >= HSP_P(p)) code = 22;
    // Up to 16.5292 MPa, 2b and 2c are told apart by both directions of the B2bc fit, p(h) and
    // h(p). The two agree only to rounding, so a point on the line can satisfy neither rule and
    // reach the refusal below with NONE.
    if (6.5467 < p && p <= b2bc_p(h) && h > b2bc_h(p)) code = 22;
    if (b2bc_p(h) < p && p <= 16.5292 && h > hs) code = 23;
    if (p > 16.5292 && h <= b2bc_h(p)) {
        const double hB = h_pt(p, b23_T(p) - 273.15);
        if (h > hB) code = 23;
        if (h350 < h && h <= hB) code = 3;
    }
    // Has to come last: h = hw has already matched the liquid rule and h = hs may have matched a
    // steam rule, and code 4 must replace both.
    if (p < 22.064 && (h == hs || h == hw)) code = 4;
    if (code == NONE) HALT_MSG("ЗАДАННЫЕ P И H ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:");
    return code;
}

RegionCode plainRegionPS(double p, double s) {
    if (p > 100.00000000001 || p < 0.00099999 || s < -0.0086001 || s > 12.1055001)
        HALT_MSG("ЗАДАННЫЕ P И S ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:");
    const double s350 = S_PT(p, 350);
    double sw = 0, ss = 0;
    if (p < 22.064) {
        ss = SSP_P(p);
        sw = SSW_P(p);
    }
    // One fixed entropy divides 2b from 2c at every pressure above 6.5467 MPa, so it does not
    // depend on p. With (8, 6.0) s lies above it and the code is 22; with (20, 5.75) it lies below
    // and the code is 23.
    const double sc = SSP_P(6.5467);
    RegionCode code = NONE;
    if (p < 22.064 && sw < s && s < ss) code = -1;
    if ((p <= 16.5292 && s <= sw) || (p > 16.5292 && s <= s350)) code = 1;
    if (p <= 4 && s >= SSP_P(p)) code = 21;
    if (4 < p && p <= 6.5467 && s >= SSP_P(p)) code = 22;
    if (p > 6.5467 && s >= sc) code = 22;
    if (6.5467 < p && p <= 16.5292 && ss < s && s < sc) code = 23;
    if (p > 16.5292) {
        const double sB = S_PT(p, b23_T(p) - 273.15);
        // The B23 value itself goes to 2c here, whereas in plainRegionPH h = hB goes to region 3.
        if (sB <= s && s < sc) code = 23;
        if (s350 < s && s < sB) code = 3;
    }
    if (p < 22.064 && (s == ss || s == sw)) code = 4;
    if (code == NONE) HALT_MSG("ЗАДАННЫЕ P И S ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:");
    return code;
}

// The equations called are the public ones, so a difference from T_PH comes from the choice of
// region or from the saturated states, not from the sums.
double plainTPH(double p, double h) {
    switch (plainRegionPH(p, h)) {
        case -1:
        case 4: return TS_P(p);
        case 1: return T_PH1(p, h);
        case 21: return T_PH2a(p, h);
        case 22: return T_PH2b(p, h);
        case 23: return T_PH2c(p, h);
        // Only code 3 arrives here, since plainRegionPH throws when no rule matches.
        default: return T_PH3(p, h);
    }
}

double plainTPS(double p, double s) {
    switch (plainRegionPS(p, s)) {
        case -1: return TS_P(p);
        // The warning is part of the compared outcome. plainHPS gets here once per call, and its
        // own second region test gives no warning, so a point on the line yields exactly one.
        case 4: WARN_MSG("ВЫ ПОПАЛИ НА ЛИНИЮ НАСЫЩЕНИЯ (T_PS)"); return TS_P(p);
        case 1: return T_PS1(p, s);
        case 21: return T_PS2a(p, s);
        case 22: return T_PS2b(p, s);
        case 23: return T_PS2c(p, s);
        default: return T_PS3(p, s);
    }
}

double plainSPH(double p, double h) {
    // Comes first so that an out-of-range point is refused before any saturated state is computed.
    const double T = plainTPH(p, h);
    // At exactly 22.064 MPa the saturated states are still used here, although the region rules
    // stop just below that pressure.
    if (p > 22.064) return S_PT(p, T);
    const double hw = HSW_P(p);
    const double hs = HSP_P(p);
    if (h == hw) return S_PX(p, 0);
    if (h == hs) return S_PX(p, 1);
    if (h < hw || h > hs) {
        const RegionCode code = plainRegionPH(p, h);
        const double ts = TS_P(p);
        // The region code, not T, decides the phase: T on the wrong side of ts goes straight to
        // the equation of its own region. Code 3 falls through to S_PT.
        if (code == 1 && T >= ts) return region1_s(p, T);
        if ((code == 21 || code == 22 || code == 23) && T <= ts) return region2_s(p, T);
        return S_PT(p, T);
    }
    // Reached only with hw < h < hs, so the divisor is positive even where the two saturated
    // values nearly meet.
    return S_PX(p, (h - hw) / (hs - hw));
}

double plainHPS(double p, double s) {
    const double T = plainTPS(p, s);
    if (p > 22.064) return h_pt(p, T);
    const double sw = SSW_P(p);
    const double ss = SSP_P(p);
    if (s == sw) return H_PX(p, 0);
    if (s == ss) return H_PX(p, 1);
    if (s < sw || s > ss) {
        const RegionCode code = plainRegionPS(p, s);
        const double ts = TS_P(p);
        if (code == 1 && T >= ts) return region1_h(p, T);
        if ((code == 21 || code == 22 || code == 23) && T <= ts) return region2_h(p, T);
        return h_pt(p, T);
    }
    return H_PX(p, (s - sw) / (ss - sw));
}

// --- comparing outcomes ----------------------------------------------------

struct Outcome {
    bool threw = false;
    std::string message;
    // Kept as a bit pattern so that 0.0 and -0.0 differ and equal NaNs match; stays 0 when the
    // call throws.
    std::uint64_t bits = 0;
    std::vector<std::string> warnings;
    std::string arithmetic;  // an arithmetic fault, which no valid input may raise
};

Outcome run(const std::function<double()>& f) {
    Outcome o;
    ScopedWarningSink sink([&](const std::string& w) { o.warnings.push_back(w); });
    FloatingPointGuard guard;
    try {
        o.bits = std::bit_cast<std::uint64_t>(f());
        // Checked after the value is stored and inside the try, so a fault is recorded beside the
        // result. A call that ends in a PropertyError skips the check.
        guard.check();
    } catch (const PropertyError& e) {
        o.threw = true;
        o.message = e.what();
    } catch (const ArithmeticError& e) {
        o.arithmetic = e.what();
    }
    return o;
}

bool same(const Outcome& a, const Outcome& b) {
    // The arithmetic field is left out; expectSame tests it separately, and for the fast side
    // only.
    return a.threw == b.threw && a.message == b.message && a.bits == b.bits && a.warnings == b.warnings;
}

RegionCode codeOf(void (*region)(double, double, RegionCode&, std::string&), double p, double x) {
    RegionCode code = NONE;
    // The title is dropped, so this sweep compares codes and messages but not titles.
    std::string title;
    region(p, x, code, title);
    return code;
}

// Pressures over the whole range, denser near the named boundaries.
std::vector<double> pressures() {
    std::vector<double> ps;
    // Geometric steps from 0.001 to 100 MPa, a factor of about 1.78 each. The 1.0001 moves points
    // off round values, but at i = 20 it would give 100.01, which is out of range.
    for (int i = 0; i <= 20; ++i) ps.push_back(0.001 * std::pow(1e5, i / 20.0) * (i == 20 ? 1.0 : 1.0001));
    for (double p : {4.0, 4.0001, 6.5467, 6.5468, 16.5292, 16.5293, 16.6, 19.0, 22.0, 22.064, 22.1, 25.0, 100.0})
        ps.push_back(p);
    return ps;
}

// The values of the second argument at one pressure: a spread over the whole
// range plus the saturated values, the given boundary values, and their
// neighbours.
std::vector<double> seconds(double lo, double hi, int n, double p, double (*water)(double), double (*steam)(double),
                            std::vector<double> boundaries) {
    std::vector<double> xs;
    // The offset keeps the n + 1 points strictly inside the range: for h with n = 40 they run from
    // about 13.9 to 4543.5.
    for (int j = 0; j <= n; ++j) xs.push_back(lo + (hi - lo) * (j + 0.123) / (n + 1));
    if (p <= 22.064) {
        boundaries.push_back(water(p));
        boundaries.push_back(steam(p));
    }
    for (double b : boundaries) {
        xs.push_back(b);
        // The adjacent doubles show whether a comparison is strict or not; the 1e-7 shifts below
        // test close to the boundary but beyond rounding.
        xs.push_back(std::nextafter(b, -1e9));
        xs.push_back(std::nextafter(b, 1e9));
        xs.push_back(b * (1 - 1e-7));
        xs.push_back(b * (1 + 1e-7));
    }
    return xs;
}

// The region boundaries in h at one pressure, other than h′ and h″.
std::vector<double> hBoundaries(double p) {
    // The pressure conditions match those under which the region rules consult each line.
    std::vector<double> b;
    if (p > 6.5467) b.push_back(b2bc_h(p));
    if (p > 16.5292) {
        b.push_back(h_pt(p, 350));
        b.push_back(h_pt(p, b23_T(p) - 273.15));
    }
    return b;
}

std::vector<double> sBoundaries(double p) {
    // Added at every pressure; up to 6.5467 MPa it divides nothing and is just one more point.
    std::vector<double> b{SSP_P(6.5467)};
    if (p > 16.5292) {
        b.push_back(S_PT(p, 350));
        b.push_back(S_PT(p, b23_T(p) - 273.15));
    }
    return b;
}

// Between 16.5292 and 22.064 MPa every saturated state costs two volume
// searches, so the grid there is coarser.
int pointsAt(double p) { return p > 16.5292 && p <= 22.064 ? 12 : 40; }

void expectSame(const char* name, double p, double x, const Outcome& fast, const Outcome& plain, int& failures) {
    EXPECT_EQ(fast.arithmetic, "") << name << "(" << p << ", " << x << ")";
    // The count goes on past ten while the reports stop. It is shared by the three functions of a
    // test.
    if (!same(fast, plain) && ++failures <= 10) {
        ADD_FAILURE() << name << "(" << p << ", " << x << "): " << (fast.threw ? fast.message : "value")
                      << " " << std::bit_cast<double>(fast.bits) << " vs plain "
                      << (plain.threw ? plain.message : "value") << " " << std::bit_cast<double>(plain.bits);
    }
}

}  // namespace

TEST(BackwardSkippedWork, PhFunctionsEqualPlainAlgorithm) {
    int failures = 0, points = 0;
    for (double p : pressures()) {
        for (double h : seconds(0, 4642.8, pointsAt(p), p, HSW_P, HSP_P, hBoundaries(p))) {
            ++points;
            // Codes travel as doubles so that run can treat all three functions alike.
            const Outcome code = run([&] { return double(codeOf(REGION_PH, p, h)); });
            expectSame("REGION_PH", p, h, code, run([&] { return double(plainRegionPH(p, h)); }), failures);
            expectSame("T_PH", p, h, run([&] { return T_PH(p, h); }), run([&] { return plainTPH(p, h); }), failures);
            expectSame("S_PH", p, h, run([&] { return S_PH(p, h); }), run([&] { return plainSPH(p, h); }), failures);
        }
    }
    // Each point is compared three times, so failures can exceed points.
    EXPECT_EQ(failures, 0) << "of " << points << " points";
}

TEST(BackwardSkippedWork, PsFunctionsEqualPlainAlgorithm) {
    int failures = 0, points = 0;
    for (double p : pressures()) {
        // In 2b the upper part of this range exceeds the entropy at 800 °C, as s = 8.0 does at 8
        // MPa, so T_PS and H_PS are also compared by their refusal messages.
        for (double s : seconds(-0.0086, 12.1055, pointsAt(p), p, SSW_P, SSP_P, sBoundaries(p))) {
            ++points;
            const Outcome code = run([&] { return double(codeOf(REGION_PS, p, s)); });
            expectSame("REGION_PS", p, s, code, run([&] { return double(plainRegionPS(p, s)); }), failures);
            expectSame("T_PS", p, s, run([&] { return T_PS(p, s); }), run([&] { return plainTPS(p, s); }), failures);
            expectSame("H_PS", p, s, run([&] { return H_PS(p, s); }), run([&] { return plainHPS(p, s); }), failures);
        }
    }
    EXPECT_EQ(failures, 0) << "of " << points << " points";
}

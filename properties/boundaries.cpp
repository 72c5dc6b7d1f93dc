// The B23 and B2bc lines: quadratics in one direction, their exact inverses
// in the other.
#include "boundaries.h"

#include <cmath>

namespace mirtel {

namespace {

// IAPWS-IF97 Table 1, n1…n5 of eqs. 5 and 6.
constexpr double nB23[] = {
    348.05185628969,       // n1
    -1.1671859879975,      // n2
    0.0010192970039326,    // n3
    572.54459862746,       // n4
    13.91883977887,        // n5
};

// IAPWS-IF97 Table 19, n1…n5 of eqs. 20 and 21.
constexpr double nB2bc[] = {
    905.84278514723,       // n1
    -0.67955786399241,     // n2
    0.00012809002730136,   // n3
    2652.6571908428,       // n4
    4.5257578905948,       // n5
};

}  // namespace

double b23_p(double T) { return nB23[0] + nB23[1] * T + nB23[2] * (T * T); }

double b23_T(double p) { return nB23[3] + std::sqrt((p - nB23[4]) / nB23[2]); }

double b2bc_p(double h) { return nB2bc[0] + nB2bc[1] * h + nB2bc[2] * (h * h); }

double b2bc_h(double p) { return nB2bc[3] + std::sqrt((p - nB2bc[4]) / nB2bc[2]); }

}  // namespace mirtel

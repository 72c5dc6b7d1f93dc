// The saturation line (region 4) and the integer power used by every sum.
#include "Mirtel.h"

#include <cmath>

namespace mirtel {

namespace {

// IAPWS-IF97 Table 34, n1…n10 of eqs. 30 and 31.
constexpr double n4[] = {
    1167.0521452767,    // n1
    -724213.16703206,   // n2
    -17.073846940092,   // n3
    12020.82470247,     // n4
    -3232555.0322333,   // n5
    14.91510861353,     // n6
    -4823.2657361591,   // n7
    405113.40542057,    // n8
    -0.23855557567849,  // n9
    650.17534844798,    // n10
};

}  // namespace

double POWI(std::int32_t n, double x) {
    if (n == 0) return 1.0;
    // |n| as unsigned, so that the most negative n does not overflow.
    const std::uint32_t count = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    double b = 1.0;
    for (std::uint32_t k = 0; k < count; ++k) b = b * x;
    return n > 0 ? b : 1.0 / b;
}

// Eq. 31, the saturation temperature from β = p^¼.
double TS_P(double p) {
    const double beta = std::exp(0.25 * std::log(p));
    const double beta2 = beta * beta;
    const double E = beta2 + n4[2] * beta + n4[5];
    const double F = n4[0] * beta2 + n4[3] * beta + n4[6];
    const double G = n4[1] * beta2 + n4[4] * beta + n4[7];
    const double D = 2.0 * G / (-F - std::sqrt(F * F - 4.0 * E * G));
    const double T = (n4[9] + D - std::sqrt((n4[9] + D) * (n4[9] + D) - 4.0 * (n4[8] + n4[9] * D))) / 2.0;
    return T - 273.15;
}

// Eq. 30, the saturation pressure from ϑ = T + n9/(T − n10).
double PS_T(double t) {
    const double T = t + 273.15;
    const double theta = T + n4[8] / (T - n4[9]);
    const double theta2 = theta * theta;
    const double A = theta2 + n4[0] * theta + n4[1];
    const double B = n4[2] * theta2 + n4[3] * theta + n4[4];
    const double C = n4[5] * theta2 + n4[6] * theta + n4[7];
    return std::exp(4.0 * std::log(2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C))));
}

}  // namespace mirtel

// Region 5, high temperatures, in its first (1997) form: the Gibbs free
// energy with a six-term ideal-gas part and a five-term residual part.
#include "Mirtel.h"
#include "sums.h"

#include <cmath>

namespace mirtel {

namespace {

using detail::IdealTerm;
using detail::Powers;
using detail::Term;

// Ideal-gas part, 1997 release: {J⁰ᵢ, n⁰ᵢ}, i = 1…6.
constexpr IdealTerm ideal5[] = {
    {0, -13.179983674201},     // 1
    {1, 6.8540841634434},      // 2
    {-3, -0.024805148933466},  // 3
    {-2, 0.36901534980333},    // 4
    {-1, -3.1161318213925},    // 5
    {2, -0.32961626538917},    // 6
};

// Residual part, 1997 release: {Iᵢ, Jᵢ, nᵢ}, i = 1…5.
constexpr Term residual5[] = {
    {1, 0, -0.00012563183589592},  // 1
    {1, 1, 0.0021774678714571},    // 2
    {1, 3, -0.004594282089991},    // 3
    {2, 9, -3.9724828359569e-06},  // 4
    {3, 3, 1.2919228289784e-07},   // 5
};

// π = p/1 MPa, τ = 1000 K/T.
struct Reduced {
    double T, pi, tau;
    Reduced(double p, double t) : T(t + 273.15), pi(p), tau(1000.0 / T) {}
};

constexpr int maxTau = detail::max_of(
    detail::max_of(detail::max_abs_J(ideal5), detail::max_abs_J(ideal5, -1)),
    detail::max_of(detail::max_abs_J(residual5), detail::max_abs_J(residual5, -1)));

// γ⁰ − ln π, γ⁰τ, γʳ and γʳτ; the values are only summed when wanted.
struct Sums {
    double g0 = 0.0, g0t = 0.0, gr = 0.0, grt = 0.0;
};

template <bool withGamma>
Sums sums(const Reduced& r) {
    const Powers<maxTau> tau(r.tau);
    const Powers<detail::max_abs_I(residual5)> pi(r.pi);
    Sums s;
    detail::for_each_row<std::size(ideal5)>([&](auto k) {
        constexpr IdealTerm c = ideal5[decltype(k)::value];
        if constexpr (withGamma) s.g0 += c.n * tau.at<c.J>();
        if constexpr (c.J != 0) s.g0t += c.n * c.J * tau.at<c.J - 1>();
    });
    detail::for_each_row<std::size(residual5)>([&](auto k) {
        constexpr Term c = residual5[decltype(k)::value];
        if constexpr (withGamma) s.gr += c.n * pi.at<c.I>() * tau.at<c.J>();
        if constexpr (c.J != 0) s.grt += c.n * pi.at<c.I>() * c.J * tau.at<c.J - 1>();
    });
    return s;
}

}  // namespace

double H5_PT(double p, double t) {
    const Reduced r(p, t);
    const Sums s = sums<false>(r);
    return r.T * R * r.tau * (s.g0t + s.grt);
}

double S5_PT(double p, double t) {
    const Reduced r(p, t);
    const Sums s = sums<true>(r);
    const double g0 = std::log(r.pi) + s.g0;
    return (r.tau * (s.g0t + s.grt) - (g0 + s.gr)) * R;
}

}  // namespace mirtel

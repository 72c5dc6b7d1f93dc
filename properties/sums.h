// Building blocks of the polynomial sums of the regions: coefficient rows as
// the release prints them, and integer powers formed by running products.
//
// POWI(n, x) multiplies 1.0 by x |n| times and takes the reciprocal for
// n < 0. Powers<N> forms x^1 … x^N with exactly those multiplications, once
// per sum instead of once per term, so every term sees the very double POWI
// would give it. Sums are unrolled over the table at compile time and add
// their terms in table order, starting from 0.0, as a term-by-term loop does.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace mirtel::detail {

// One row {I, J, n} of a coefficient table.
struct Term {
    int I;
    int J;
    double n;
};

// x^0 … x^N as POWI forms them.
template <int N>
class Powers {
public:
    explicit Powers(double x) {
        pos_[0] = 1.0;
        fill(x, std::make_index_sequence<N>{});
    }

    // x^K; for K < 0 the reciprocal of x^|K|, as POWI does.
    template <int K>
    double at() const {
        static_assert(K <= N && -K <= N, "power outside the table");
        if constexpr (K >= 0)
            return pos_[K];
        else
            return 1.0 / pos_[-K];
    }

private:
    template <std::size_t... K>
    void fill(double x, std::index_sequence<K...>) {
        ((pos_[K + 1] = pos_[K] * x), ...);
    }

    std::array<double, N + 1> pos_{};
};

// One row {J⁰, n⁰} of the ideal-gas part of a Gibbs free energy.
struct IdealTerm {
    int J;
    double n;
};

// Largest |I + di| and |J + dj| over a table: how far its powers must go.
template <class Row, std::size_t M>
constexpr int max_abs_I(const Row (&table)[M], int di = 0) {
    int m = 0;
    for (const Row& t : table) {
        const int e = t.I + di < 0 ? -(t.I + di) : t.I + di;
        if (e > m) m = e;
    }
    return m;
}

template <class Row, std::size_t M>
constexpr int max_abs_J(const Row (&table)[M], int dj = 0) {
    int m = 0;
    for (const Row& t : table) {
        const int e = t.J + dj < 0 ? -(t.J + dj) : t.J + dj;
        if (e > m) m = e;
    }
    return m;
}

// The larger of two power ranges, for a pass that needs both.
constexpr int max_of(int a, int b) { return a > b ? a : b; }

// Calls add(std::integral_constant<std::size_t, i>) for every row i of the
// table, in table order.
template <std::size_t M, class F>
inline void for_each_row(F&& add) {
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        (add(std::integral_constant<std::size_t, K>{}), ...);
    }(std::make_index_sequence<M>{});
}

}  // namespace mirtel::detail

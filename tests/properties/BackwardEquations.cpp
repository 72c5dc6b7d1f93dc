// The backward equations T(p,h) and T(p,s): the published verification
// values, the 2b iteration against the standard's own 2b equation, and the
// sums with powers formed once per call against the term-by-term POWI form.
#include "BackwardData.h"
#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace mirtel;
using backward_data::readTable;
using backward_data::readVerification;
using backward_data::Row;

namespace {

struct Equation {
    const char* name;           // equation column of verification.csv
    double (*f)(double, double);
    const char* second;         // "h" or "s"
};

const Equation PUBLISHED[] = {
    {"T_ph_1", T_PH1, "h"},   {"T_ph_2a", T_PH2a, "h"}, {"T_ph_2b", T_PH2b, "h"},
    {"T_ph_2c", T_PH2c, "h"}, {"T_ps_1", T_PS1, "s"},   {"T_ps_2a", T_PS2a, "s"},
    {"T_ps_2c", T_PS2c, "s"},
};

}  // namespace

TEST(BackwardEquations, PublishedValues_NineSignificantDigits) {
    for (const Equation& eq : PUBLISHED) {
        const auto rows = readVerification(eq.name);
        ASSERT_EQ(rows.size(), 3u) << eq.name;
        for (const auto& v : rows) {
            const double p = v.in.at("p");
            const double x = v.in.at(eq.second);
            const double T = eq.f(p, x) + 273.15;
            EXPECT_NEAR(T, v.value, v.halfUlp)
                << eq.name << "(p=" << p << ", " << eq.second << "=" << x << "): " << T << " K, published "
                << v.value << " K, error " << T - v.value;
        }
    }
}

// The 2b temperature solves the forward entropy instead of the standard's
// eq. 26; the two differ by up to 4 mK at the published points.
TEST(BackwardEquations, Ps2bIteration_WithinFiveMillikelvinOfPublished) {
    const auto rows = readVerification("T_ps_2b");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& v : rows) {
        const double p = v.in.at("p");
        const double s = v.in.at("s");
        const double t = T_PS2b(p, s);
        EXPECT_NEAR(t + 273.15, v.value, 0.005) << "T_PS2b(" << p << ", " << s << ")";
        // What the iteration promises: the forward entropy at its answer.
        EXPECT_NEAR(S_PT(p, t), s, 1e-9 * s) << "T_PS2b(" << p << ", " << s << ")";
    }
}

namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Σ n·POWI(I, x)·POWI(J, y) term by term from the published table, minus
// 273.15: the form every power-sum of the unit must reproduce bit for bit.
double literalSum(const std::vector<Row>& table, double x, double y) {
    double sum = 0.0;
    for (const Row& r : table) sum = sum + r.n * POWI(int(r.I), x) * POWI(int(r.J), y);
    return sum - 273.15;
}

struct Sum {
    const char* table;
    double (*f)(double, double);
    std::function<double(double)> x;            // reduced pressure term
    std::function<double(double)> y;            // reduced h or s term
    double pMin, pMax, qMin, qMax;              // spread of the points
};

}  // namespace

TEST(BackwardEquations, RunningProductSums_EqualLiteralPowiForm) {
    const Sum sums[] = {
        {"table06_backward_T_ph_region1.csv", T_PH1, [](double p) { return p / 1; },
         [](double h) { return h / 2500 + 1; }, 0.001, 100, 0, 1700},
        {"table20_backward_T_ph_2a.csv", T_PH2a, [](double p) { return p / 1; },
         [](double h) { return h / 2000 - 2.1; }, 0.001, 4, 2500, 4600},
        {"table21_backward_T_ph_2b.csv", T_PH2b, [](double p) { return p / 1 - 2; },
         [](double h) { return h / 2000 - 2.6; }, 4, 100, 2700, 4200},
        {"table22_backward_T_ph_2c.csv", T_PH2c, [](double p) { return p / 1 + 25; },
         [](double h) { return h / 2000 - 1.8; }, 6.5, 100, 2500, 3600},
        {"table08_backward_T_ps_region1.csv", T_PS1, [](double p) { return p / 1; },
         [](double s) { return s / 1 + 2; }, 0.001, 100, -0.008, 4},
        {"table27_backward_T_ps_2c.csv", T_PS2c, [](double p) { return p / 1; },
         [](double s) { return 2 - s / 2.9251; }, 6.5, 100, 4.5, 6},
    };
    for (const Sum& sum : sums) {
        const auto table = readTable(sum.table);
        ASSERT_FALSE(table.empty()) << sum.table;
        int mismatches = 0;
        constexpr int N = 60;
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) {
                // Off-grid fractions, so that no point is a round number.
                const double p = sum.pMin + (sum.pMax - sum.pMin) * (i + 0.371) / N;
                const double q = sum.qMin + (sum.qMax - sum.qMin) * (j + 0.629) / N;
                const double fast = sum.f(p, q);
                const double literal = literalSum(table, sum.x(p), sum.y(q));
                if (bits(fast) != bits(literal) && ++mismatches <= 5)
                    ADD_FAILURE() << sum.table << " at (" << p << ", " << q << "): " << fast << " vs literal " << literal;
            }
        }
        EXPECT_EQ(mismatches, 0) << sum.table;
    }
}

// Subregion 2a T(p,s) takes every power as exp(e·ln x); evaluating each
// distinct exponent once must give the same doubles as term by term.
TEST(BackwardEquations, Ps2aOncePerExponent_EqualsTermByTermExpLn) {
    const auto table = readTable("table25_backward_T_ps_2a.csv");
    ASSERT_EQ(table.size(), 46u);
    int mismatches = 0;
    constexpr int N = 60;
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            const double p = 0.001 + (4 - 0.001) * (i + 0.371) / N;
            const double s = 5.9 + (12.1 - 5.9) * (j + 0.629) / N;
            const double pi = p / 1;
            const double sigma = s / 2;
            double sum = 0.0;
            for (const Row& r : table)
                sum = sum + r.n * std::exp(r.I * std::log(pi)) * std::exp(r.J * std::log(sigma - 2));
            const double literal = sum - 273.15;
            const double fast = T_PS2a(p, s);
            if (bits(fast) != bits(literal) && ++mismatches <= 5)
                ADD_FAILURE() << "T_PS2a(" << p << ", " << s << "): " << fast << " vs literal " << literal;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

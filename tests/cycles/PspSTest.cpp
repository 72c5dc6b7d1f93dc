// The crossing pressure: where an isentrope meets the dry saturated line.
#include "CycleTesting.h"

#include <cmath>

namespace cycles_test {
namespace {

using tabl1::PSP_S;

const char* const kRangeMessage = " Энтропия вне диапазона допустимых значений(9.1558-4.412)";

double quietPsp(double s) {
    Shown shown;
    const double p = PSP_S(s, shown.sink());
    EXPECT_TRUE(shown.texts.empty()) << "s = " << s;
    return p;
}

// The fit inverts the entropy of dry saturated steam to within 0.2 % in
// every piece (one or more pressures per piece, from about 0.001 to 22 MPa).
TEST(PspS, InvertsSaturatedSteamEntropy) {
    for (double p : {0.001, 0.0015, 0.002, 0.004, 0.006, 0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.2,
                     0.3, 0.5, 0.8, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 14.0,
                     16.0, 18.0, 20.0, 21.0, 22.0}) {
        const double s = mirtel::SSP_P(p);
        const double fit = quietPsp(s);
        EXPECT_NEAR(fit / p, 1.0, 2e-3) << "p = " << p << " s'' = " << s << " fit = " << fit;
    }
}

// The pieces do not join exactly; at each boundary the piece above applies,
// so the value at the boundary continues the upper piece and jumps from the
// lower one.
TEST(PspS, UpperPieceAppliesAtEveryBoundary) {
    for (double b : {5.3694, 6.0229, 6.592, 6.9579, 7.3661, 7.8607, 8.2746, 8.7571}) {
        const double at = quietPsp(b);
        const double above = quietPsp(std::nextafter(b, 10.0));
        const double below = quietPsp(std::nextafter(b, 0.0));
        EXPECT_LT(std::abs(above - at), 1e-12 * at) << "b = " << b;
        EXPECT_GT(std::abs(below - at), 1e-4 * at) << "b = " << b;
    }
}

TEST(PspS, RangeEnds_NearCriticalAndBelowOneKilopascal) {
    EXPECT_GT(quietPsp(4.412), 22.064);
    EXPECT_LT(quietPsp(9.1558), 0.001);
}

// Falling with entropy, but for a slight rise just above the lower end and an
// upward step where pieces 4 and 5 meet.
TEST(PspS, FallsWithEntropyExceptNearLowerEndAndAtOneJoin) {
    EXPECT_GT(quietPsp(4.42), quietPsp(4.412));
    double previous = quietPsp(4.6);
    int rises = 0;
    for (int i = 1; i <= 4555; ++i) {
        const double s = 4.6 + i * 0.001;
        const double p = quietPsp(s);
        if (p >= previous) {
            ++rises;
            EXPECT_TRUE(s >= 6.9579 && s - 0.001 < 6.9579) << "rise at s = " << s;
        }
        previous = p;
    }
    EXPECT_EQ(rises, 1);
}

struct OutOfRange {
    double s;
    double bound;
};

TEST(PspS, OutOfRange_ShowsMessageAndGoesOnFromNearerEnd) {
    for (const OutOfRange c : {OutOfRange{9.16, 9.1558}, OutOfRange{10.5, 9.1558},
                               OutOfRange{std::nextafter(9.1558, 10.0), 9.1558},
                               OutOfRange{4.4, 4.412}, OutOfRange{1.0, 4.412},
                               OutOfRange{std::nextafter(4.412, 0.0), 4.412}}) {
        Shown shown;
        const double p = PSP_S(c.s, shown.sink());
        ASSERT_EQ(shown.texts.size(), 1u) << "s = " << c.s;
        EXPECT_EQ(shown.texts[0], kRangeMessage);
        EXPECT_EQ(p, quietPsp(c.bound)) << "s = " << c.s;
    }
}

}  // namespace
}  // namespace cycles_test

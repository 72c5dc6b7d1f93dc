// The pressure at which an isentrope meets the line of dry saturated steam:
// a fit in E = e^s, in nine pieces.
#include "Tabl1.h"
#include "CycleMessages.h"

#include <array>
#include <cmath>

namespace tabl1 {

namespace {

struct Piece {
    double sFrom;         // the piece holds sFrom ≤ s < the next piece's sFrom
    double c[5];          // c0 + c1·E + c2·E² + c3·E³ + c4·E⁴
    double pascalPerUnit; // the polynomial's unit
};

constexpr double kSMin = 4.412;
constexpr double kSMax = 9.1558;

constexpr std::array<Piece, 9> kPieces{{
    {4.412, {14.0869609712681, 0.21194494339511, -0.00164961343460845, 3.08594249707334e-6, 0}, 1e6},
    {5.3694, {40.3223030687077, -0.17287128211251, 0.00026555982445764, -1.38433706534449e-7, 0}, 1e6},
    {6.0229, {41.3321137701278, -0.19424576194433, 0.000372677756676598, -3.35460765403441e-7, 1.17421001777703e-10}, 1e6},
    {6.592, {1088.93519823253, -2.74488952447064, 0.00245444760988178, -7.59849580695207e-7, 0}, 1e4},
    {6.9579, {636.234419366345, -1.47087347385968, 0.00135355366128564, -5.73878384079254e-7, 9.34060891776569e-11}, 1e4},
    {7.3661, {167.776337673655, -0.247722394138464, 0.000145269445985585, -3.91399428268757e-8, 4.03705088423354e-12}, 1e4},
    {7.8607, {42.0882953219698, -0.0392789242067124, 1.46258355481071e-5, -2.51016278987579e-9, 1.65351178247414e-13}, 1e4},
    {8.2746, {112.61465920147, -0.066622212648781, 1.57419307369178e-5, -1.71390605660781e-9, 7.15606597372347e-14}, 1e3},
    {8.7571, {31.6711711550306, -0.0120333878396082, 1.8343629297965e-6, -1.29256757441256e-10, 3.50181903344403e-15}, 1e3},
}};

// The last piece whose range starts at or below s; below the first bound, the first.
const Piece& pieceFor(double s) {
    std::size_t i = kPieces.size() - 1;
    while (i > 0 && s < kPieces[i].sFrom) --i;
    return kPieces[i];
}

double evaluate(const Piece& piece, double s) {
    const double E = std::exp(s);
    const double E2 = E * E;
    const double E3 = E2 * E;
    const double E4 = E3 * E;
    const double* c = piece.c;
    const double value = c[0] + c[1] * E + c[2] * E2 + c[3] * E3 + c[4] * E4;
    return value * piece.pascalPerUnit / 1e6;
}

}  // namespace

double PSP_S(double s, const MessageSink& show) {
    if (s > kSMax || s < kSMin) {
        show(msg::kEntropyOutOfFit);
        // Go on with the fit at the nearer end, so that the expansion still
        // compares against a real pressure.
        const double bound = s > kSMax ? kSMax : kSMin;
        return evaluate(pieceFor(bound), bound);
    }
    return evaluate(pieceFor(s), s);
}

}  // namespace tabl1

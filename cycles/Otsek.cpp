// Expansion of steam through one turbine section, with the wetness loss of
// the part of the expansion that runs in the wet region.
#include "Frame.h"
#include "properties/Mirtel.h"

#include <cmath>

namespace tabl1 {

namespace {

using namespace mirtel;
using frame::wetness;

// Wet from inlet to exit: the mean of the inlet wetness and of the wetness
// of a trial real exit scales the efficiency down.
double wetThroughout(double WetnessCoef, double P1, double h1, double KPDoi, double P2, double h2s) {
    const double y1 = wetness(P1, h1);
    const double ha = h1 - (h1 - h2s) * KPDoi;
    const double ya = wetness(P2, ha);
    return KPDoi * (1 - WetnessCoef * (y1 + ya) / 2);
}

// Crossing the saturation line at Ps: only the share r of the heat drop that
// lies below the line loses, by half the isentropic exit wetness.
double crossing(double WetnessCoef, double h1, double KPDoi, double P2, double h2s, double Ps) {
    const double y2s = wetness(P2, h2s);
    const double r = (HSP_P(Ps) - h2s) / (h1 - h2s);
    return KPDoi - WetnessCoef * r * y2s / 2;
}

}  // namespace

Expansion OTSEK(double WetnessCoef, double P1, double h1, double KPDoi, double P2,
                const MessageSink& show) {
    const double s1 = S_PH(P1, h1);
    const double Ps = PSP_S(s1, show);
    const double h2s = H_PS(P2, s1);

    // The fit of Ps errs by up to a third of a per cent, so an inlet close to
    // the line (dry saturated steam, the steam behind a separator) takes its
    // side from the saturation line itself; Ps still decides the exit side.
    bool inletSuperheated = P1 > Ps;
    bool inletWet = P1 < Ps;
    if (P1 < P_CRIT && std::fabs(Ps - P1) <= 0.01 * P1) {
        inletSuperheated = h1 > HSP_P(P1);
        inletWet = !inletSuperheated;
    }

    // A wet inlet with the exit above Ps (an exit pressure above the inlet
    // one, or within the band) and an inlet exactly on Ps take the
    // superheated rule.
    double eta = KPDoi;
    if (inletWet && P2 < Ps)
        eta = wetThroughout(WetnessCoef, P1, h1, KPDoi, P2, h2s);
    else if (inletSuperheated && P2 < Ps)
        eta = crossing(WetnessCoef, h1, KPDoi, P2, h2s, Ps);

    return {h2s, h1 - (h1 - h2s) * eta};
}

}  // namespace tabl1

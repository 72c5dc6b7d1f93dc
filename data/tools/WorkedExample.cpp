/*
 * Repeats two study variants as a hand calculation: the simple cycle first, then scheme 4 with its
 * separator. Each kept number is rounded, stored as text under its ID and passed on in rounded
 * form, so a reader can follow the printed digits from step to step. At several points the hand
 * value is compared with the program's own run, and a gap beyond the tolerance stops the build.
 * The separator part reuses the inlet, condenser and pump values of the first part, so the order
 * matters.
 */
#include "WorkedExample.h"

#include "properties/Mirtel.h"
#include "TheoryLayout.h"
#include "TheoryRuns.h"

#include <cmath>

namespace theory {

namespace {

// Halves go away from zero. With two decimals 12.346 becomes 1234.6, then 1235, then 12.35.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

class Numbers {
public:
    // Rounds as the hand calculation does and keeps the text.
    double keep(const QString& id, double value, int decimals) {
        // The returned value is the rounded one, so later formulas use what the text shows. The
        // text keeps trailing zeros: 0.85 with four decimals is stored as "0,8500".
        const double r = rounded(value, decimals);
        texts_[id] = QString::number(r, 'f', decimals).replace('.', ',');
        return r;
    }
    void text(const QString& id, const QString& t) { texts_[id] = t; }
    std::map<QString, QString> texts() const { return texts_; }

private:
    std::map<QString, QString> texts_;
};

void agree(const char* what, double hand, double program, double tolerance) {
    // The negated comparison also catches NaN, which would slip through a plain "greater than"
    // test.
    if (!(std::fabs(hand - program) <= tolerance))
        fail(QStringLiteral("worked example: %1 by hand %2, program %3")
                 .arg(QString::fromUtf8(what))
                 .arg(hand, 0, 'f', 6)
                 .arg(program, 0, 'f', 6));
}

QString cell(const study::StudyResult& r, int column, int v) {
    return QString::fromStdString(study::cellText(r, column, v, ","));
}

// Returns the first match as a reference into `pass`, which must therefore outlive it.
const tabl1::StatePoint& point(const std::vector<tabl1::StatePoint>& pass, tabl1::Point at) {
    for (const tabl1::StatePoint& p : pass)
        if (p.point == at) return p;
    fail(QStringLiteral("worked example: no state point ") + QString::fromUtf8(tabl1::pointName(at)));
}

}  // namespace

std::map<QString, QString> workedExample() {
    using namespace mirtel;
    Numbers n;
    // Dry saturated steam at 6 МПа, condenser 0,01 МПа, КПДoi 0,85, КПДнас
    // 0,65, k = 1,2: the window's start-up data.
    const double P0 = 6.0, Pk = 0.01, oi = 0.85, pump = 0.65, k = 1.2;
    n.keep("ts0", TS_P(P0), 1);
    const double h0 = n.keep("h0", HSP_P(P0), 1);
    const double s0 = n.keep("s0", SSP_P(P0), 4);
    const double sw = n.keep("sw", SSW_P(Pk), 4);
    const double ss = n.keep("ss", SSP_P(Pk), 4);
    // Expansion at constant entropy: the dryness is the share of s0 between saturated water and
    // dry steam at Pk, and the same share then gives the enthalpy h2s.
    const double x2s = n.keep("x2s", (s0 - sw) / (ss - sw), 4);
    n.keep("y2s", 1.0 - x2s, 4);
    const double hw = n.keep("hw", HSW_P(Pk), 1);
    const double hs = n.keep("hs", HSP_P(Pk), 1);
    const double h2s = n.keep("h2s", hw + x2s * (hs - hw), 1);
    const double vw = n.keep("vw", VSW_P(Pk), 7);
    // The factor 1000 turns MPa times m³/kg into kJ/kg: with vw = 0.001 the work is 5.99 * 0.001 *
    // 1000 = 5.99.
    const double Wn = n.keep("Wn", (P0 - Pk) * vw * 1000.0, 2);
    const double hpv = n.keep("hpv", hw + Wn, 2);
    const double etat = n.keep("etat", (h0 - h2s - Wn) / (h0 - hpv), 4);
    // The whole expansion runs in wet steam: formula (6) with y1 = 0.
    const double ha = n.keep("ha", h0 - (h0 - h2s) * oi, 1);
    // The wetness comes from a first exhaust estimate made with oi alone. Half of it, the mean
    // between dry inlet and wet end, then lowers the efficiency once, without iteration: ya = 0.15
    // gives 0.85 * (1 - 1.2 * 0.15 / 2) = 0.7735.
    const double ya = n.keep("ya", 1.0 - (ha - hw) / (hs - hw), 4);
    const double eta = n.keep("eta", oi * (1.0 - k * ya / 2.0), 4);
    const double h2 = n.keep("h2", h0 - (h0 - h2s) * eta, 1);
    const double y2 = n.keep("y2", 1.0 - (h2 - hw) / (hs - hw), 3);
    const double Wnr = n.keep("Wnr", Wn / pump, 2);
    // The real pump work counts twice: it reduces the net work, and it warms the feed water, which
    // reduces the heat supplied.
    const double etai = n.keep("etai", (h0 - h2 - Wnr) / (h0 - hw - Wnr), 4);

    // The constants above are not passed to this run. They have to match the window's defaults, or
    // the checks below stop the build.
    const RunOutcome rankine = runOnce({}, "worked example");
    n.text("etatShown", cell(rankine.result, 9, 1));
    n.text("etaiShown", cell(rankine.result, 10, 1));
    agree("КПДt", etat, *rankine.result.KPDt[1], 3e-4);
    agree("КПДi", etai, *rankine.result.KPDi[1], 5e-4);
    // The tolerance is wider here because y2 keeps only three decimals.
    agree("Yк.вд", y2, *rankine.result.YkVD[1], 2e-3);

    // The separator of scheme 4 at Pр = 1 МПа. Formula (10) is the thermal
    // pass: the HP cylinder expands isentropically, and the separator takes
    // the moisture of that expansion; the real pass repeats it with the
    // cylinder's efficiency and its wetness loss.
    const RunOutcome sep = runOnce({4, 4, 1.0, {{"PrasdMin", "1"}, {"PrasdMax", "2"}, {"Nvar", "2"}}},
                                   "worked example, scheme 4");
    tabl1::StatePointLog log;
    // Variant 1 is the one at PrasdMin, the same pressure as Pr below.
    study::observeVariant(sep.request, sep.result, 1, log);
    const double Pr = 1.0;
    const double hw1 = n.keep("hw1", HSW_P(Pr), 1);
    const double hs1 = n.keep("hs1", HSP_P(Pr), 1);
    const double sw1 = n.keep("sw1", SSW_P(Pr), 4);
    const double ss1 = n.keep("ss1", SSP_P(Pr), 4);
    const double x2shp = n.keep("x2shp", (s0 - sw1) / (ss1 - sw1), 4);
    const double h2shp = n.keep("h2shp", hw1 + x2shp * (hs1 - hw1), 1);
    // The moisture share of the exhaust, equal to 1 - x2shp apart from rounding. This part of the
    // flow leaves as separator water and 1 - yt goes on to the next expansion.
    const double yt = n.keep("ysept", (h2shp - hs1) / (hw1 - hs1), 4);
    n.keep("gsept", 1.0 - yt, 4);
    agree("isentropic HP exhaust", h2shp, point(log.thermal, tabl1::Point::HPExit).h, 0.3);
    agree("y of the separator, thermal pass", yt, point(log.thermal, tabl1::Point::SepWater).flow, 3e-4);
    // The second expansion starts from dry saturated steam at Pr, hence ss1 in place of s0.
    const double x2slp = n.keep("x2slp", (ss1 - sw) / (ss - sw), 4);
    const double h2slp = n.keep("h2slp", hw + x2slp * (hs - hw), 1);
    const double vw1 = n.keep("vw1", VSW_P(Pr), 7);
    const double Wsep = n.keep("Wsep", (P0 - Pr) * vw1 * 1000.0, 2);
    // Feed water is the mix of two pumped streams, weighted by their flows. The pump work Wr is
    // weighted likewise: yt = 0.2, Wsep = 5.5 and Wn = 6 give 1.1 + 4.8 = 5.9.
    const double hpv4 = n.keep("hpv4", (hw1 + Wsep) * yt + (hw + Wn) * (1 - yt), 1);
    const double Wr = n.keep("Wr", Wsep * yt + Wn * (1 - yt), 2);
    const double etat4 =
        n.keep("etat4hand", ((h0 - h2shp) + (hs1 - h2slp) * (1 - yt) - Wr) / (h0 - hpv4), 4);
    agree("КПДt of scheme 4 by formula (10)", etat4, *sep.result.KPDt[1], 3e-4);

    const double hahp = n.keep("hahp", h0 - (h0 - h2shp) * oi, 1);
    const double yahp = n.keep("yahp", 1.0 - (hahp - hw1) / (hs1 - hw1), 4);
    const double etahp = n.keep("etahp", oi * (1.0 - k * yahp / 2.0), 4);
    const double h2hp = n.keep("h2hp", h0 - (h0 - h2shp) * etahp, 1);
    agree("real HP exhaust", h2hp, point(log.internal, tabl1::Point::HPExit).h, 0.3);
    // Losses leave the real exhaust with more enthalpy than h2shp, so this share is smaller than
    // yt.
    const double y = n.keep("ysep", (h2hp - hs1) / (hw1 - hs1), 4);
    n.keep("gsep", 1.0 - y, 4);
    agree("y of the separator", y, point(log.internal, tabl1::Point::SepWater).flow, 5e-4);
    // These two are the program's own table texts; the hand result of formula (10) is kept apart
    // as etat4hand.
    n.text("etat4", cell(sep.result, 9, 1));
    n.text("etai4", cell(sep.result, 10, 1));
    return n.texts();
}

}  // namespace theory

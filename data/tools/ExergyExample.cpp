#include "ExergyExample.h"

#include "TheoryLayout.h"
#include "properties/Mirtel.h"
#include "study/Exergy.h"
#include "study/Study.h"

#include <cmath>

namespace theory {

namespace {

QString text(double value, int decimals) { return QString::number(value, 'f', decimals).replace('.', ','); }

double lineOf(const study::PassExergy& e, const char* name) {
    for (const study::ExergyLine& l : e.lines)
        if (l.name == name) return l.value;
    fail(QStringLiteral("exergy example: no line ") + QString::fromUtf8(name));
}

const tabl1::StatePoint& point(const std::vector<tabl1::StatePoint>& pass, tabl1::Point at) {
    for (const tabl1::StatePoint& p : pass)
        if (p.point == at) return p;
    fail(QStringLiteral("exergy example: no state point ") + QString::fromUtf8(tabl1::pointName(at)));
}

}  // namespace

std::map<QString, QString> exergyExample() {
    constexpr double ambient = 20, T0 = ambient + 273.15;
    study::StudyInput in;  // the window's start-up data: scheme 1, dry saturated steam
    study::StudyResult r;
    const study::StudyOutcome outcome = study::runStudy(in, ",", r);
    if (outcome.rejection) fail(QStringLiteral("exergy example: the start-up study is refused"));
    tabl1::StatePointLog log;
    study::observeVariant(outcome.request, r, 1, log);
    const study::ExergyAnalysis a = study::exergyAnalysis(1, log, ambient);
    if (!a.thermal || !a.internal) fail(QStringLiteral("exergy example: a pass stopped"));
    const study::PassExergy& ideal = *a.thermal;
    const study::PassExergy& real = *a.internal;

    // The condenser by hand: wet exhaust condensing at Tк gives Q·(1 − T0/Tк).
    const auto& exhaust = point(log.internal, tabl1::Point::TurbineExit);
    const auto& condensate = point(log.internal, tabl1::Point::Condensate);
    const double Tk = mirtel::TS_P(condensate.p) + 273.15;
    const double Q = exhaust.h - condensate.h;
    const double byHand = Q * (1 - T0 / Tk);
    if (!(std::fabs(byHand - real.condenser) <= 0.05))
        fail(QStringLiteral("exergy example: condenser by hand %1, program %2").arg(byHand).arg(real.condenser));
    for (const study::PassExergy* e : {&ideal, &real})
        if (!(std::fabs(e->closure()) <= 1e-9 * e->supplied))
            fail(QStringLiteral("exergy example: the balance does not close"));

    const auto& fresh = point(log.internal, tabl1::Point::Fresh);
    const auto& feed = point(log.internal, tabl1::Point::Feed);
    const double q1 = fresh.h - feed.h;
    return {
        {"exT0", text(T0, 2)},
        {"exTk", text(Tk, 2)},
        {"exQ1", text(q1, 1)},
        {"exSup", text(real.supplied, 1)},
        {"exSupShare", text(100 * real.supplied / q1, 1)},
        {"exTurb", text(lineOf(real, "Турбина"), 1)},
        {"exTurbShare", text(100 * lineOf(real, "Турбина") / real.supplied, 1)},
        {"exPump", text(lineOf(real, "Насос К"), 2)},
        {"exQk", text(Q, 1)},
        {"exQkShare", text(100 * Q / q1, 1)},
        {"exCond", text(real.condenser, 1)},
        {"exCondShare", text(100 * real.condenser / real.supplied, 1)},
        {"exCarnot", text(1 - T0 / Tk, 4)},
        {"exWork", text(real.netWork, 1)},
        {"exEta", text(100 * real.efficiency(), 1)},
        {"exEtaI", text(100 * *r.KPDi[1], 1)},
        {"exIdealCond", text(ideal.condenser, 1)},
        {"exIdealEta", text(100 * ideal.efficiency(), 1)},
        {"exEtaT", text(100 * *r.KPDt[1], 1)},
    };
}

}  // namespace theory

#include "ChartPlans.h"

#include "TheoryLayout.h"
#include "TheoryRuns.h"

#include <map>

namespace theory {

namespace {

enum class Series { KPDt, KPDi, KPDtR };

// One curve is one run of the study as a student would make it in the window,
// and the series of its result that is drawn.
struct CurvePlan {
    QString label;
    Run run;
    Series series = Series::KPDt;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
};

struct ChartPlan {
    QString xTitle;
    QString yTitle;
    std::vector<CurvePlan> curves;
};

const QColor kRed(200, 0, 0), kBlue(0, 60, 200), kGreen(0, 130, 60), kViolet(120, 40, 160);

const QString kThermal = QStringLiteral("Термический КПД, %");
const QString kInternal = QStringLiteral("Внутренний КПД, %");
const QString kBoth = QStringLiteral("КПД, %");

// Each chart names the runs behind it in its caption (in the HTML), so a
// student can repeat them in the window.
std::map<QString, ChartPlan> chartPlans() {
    using FT = study::FieldTexts;
    const QString p0Axis = QStringLiteral("Давление свежего пара P0, МПа");
    std::map<QString, ChartPlan> plans;

    const FT p0Range{{"P0min", "1"}, {"P0max", "21"}};
    FT p0At450 = p0Range, p0At550 = p0Range;
    p0At450["T0"] = "450";
    p0At550["T0"] = "550";
    plans["P0"] = {p0Axis, kThermal, {
        {"сухой насыщенный пар", {1, 1, 1.0, p0Range}, Series::KPDt, kBlue},
        {"перегретый пар, t0 = 450 °C", {1, 1, 2.0, p0At450}, Series::KPDt, kRed, Qt::DashLine},
        {"перегретый пар, t0 = 550 °C", {1, 1, 2.0, p0At550}, Series::KPDt, kGreen, Qt::DashDotLine},
    }};
    plans["P0i"] = {p0Axis, kInternal, {
        {"перегретый пар, t0 = 450 °C", {1, 1, 2.0, p0At450}, Series::KPDi, kRed},
        {"перегретый пар, t0 = 450 °C, без потери от влажности", {1, 1, 2.0, p0At450, 1.0, 0.0},
         Series::KPDi, kRed, Qt::DashLine},
        {"перегретый пар, t0 = 550 °C", {1, 1, 2.0, p0At550}, Series::KPDi, kGreen, Qt::DashDotLine},
    }};

    auto t0Range = [](const char* p0, const char* from) {
        return FT{{"P0", p0}, {"T0min", from}, {"T0max", "600"}};
    };
    plans["T0"] = {QStringLiteral("Температура свежего пара t0, °C"), kThermal, {
        {"P0 = 3 МПа", {1, 2, 2.0, t0Range("3", "300")}, Series::KPDt, kBlue},
        {"P0 = 6 МПа", {1, 2, 2.0, t0Range("6", "300")}, Series::KPDt, kRed, Qt::DashLine},
        {"P0 = 12 МПа", {1, 2, 2.0, t0Range("12", "350")}, Series::KPDt, kGreen, Qt::DashDotLine},
    }};

    const FT pk{{"Pkmin", "0,003"}, {"Pkmax", "0,09"}};
    FT pkAt450 = pk;
    pkAt450["T0"] = "450";
    plans["Pk"] = {QStringLiteral("Давление в конденсаторе Pк, МПа"), kThermal, {
        {"сухой насыщенный пар, P0 = 6 МПа", {1, 3, 1.0, pk}, Series::KPDt, kBlue},
        {"перегретый пар, P0 = 6 МПа, t0 = 450 °C", {1, 3, 2.0, pkAt450}, Series::KPDt, kRed,
         Qt::DashLine},
    }};

    const FT gas{{"P0", "13"}, {"T0", "540"}, {"Tpp", "540"}, {"PrasdMin", "0,5"},
                 {"PrasdMax", "8"}};
    plans["Prasd_gas"] = {QStringLiteral("Разделительное давление Pр, МПа"), kBoth, {
        {"ЦВД + газовый ПП + ЦНД, КПДt", {2, 4, 2.0, gas}, Series::KPDt, kRed},
        {"ЦВД + газовый ПП + ЦНД, КПДi", {2, 4, 2.0, gas}, Series::KPDi, kRed, Qt::DashLine},
        {"цикл Ренкина, КПДt", {2, 4, 2.0, gas}, Series::KPDtR, kBlue, Qt::DashDotLine},
    }};

    const FT tpp{{"P0", "13"}, {"T0", "540"}, {"Prasd", "2,5"}, {"TppMin", "350"},
                 {"TppMax", "600"}};
    plans["Tpp"] = {QStringLiteral("Температура промперегрева tпп, °C"), kThermal, {
        {"ЦВД + газовый ПП + ЦНД, Pр = 2,5 МПа", {2, 6, 2.0, tpp}, Series::KPDt, kRed},
        {"цикл Ренкина", {2, 6, 2.0, tpp}, Series::KPDtR, kBlue, Qt::DashLine},
    }};

    // Double reheat of a supercritical unit, with a wet exhaust of the LP
    // cylinder as in a real plant.
    const FT dbl{{"P0", "24"}, {"T0", "560"}, {"Prasd", "4"}, {"Prasd2", "1"}, {"Tpp", "560"},
                 {"Tpp2min", "400"}, {"Tpp2max", "600"}};
    plans["Tpp2"] = {QStringLiteral("Температура второго промперегрева tпп2, °C"), kThermal, {
        {"ЦВД + газовый ПП1 + ЦСД + газовый ПП2 + ЦНД", {3, 7, 2.0, dbl}, Series::KPDt, kRed},
        {"цикл Ренкина, P0 = 24 МПа, t0 = 560 °C", {3, 7, 2.0, dbl}, Series::KPDtR, kBlue,
         Qt::DashLine},
    }};

    const FT sc{{"P0min", "10"}, {"P0max", "30"}, {"T0", "560"}, {"Prasd", "4"},
                {"Prasd2", "1"}, {"Tpp", "560"}, {"Tpp2", "560"}};
    plans["P0sc"] = {p0Axis, kThermal, {
        {"ЦВД + газовый ПП1 + ЦСД + газовый ПП2 + ЦНД", {3, 1, 2.0, sc}, Series::KPDt, kRed},
        {"ЦВД + газовый ПП + ЦНД", {2, 1, 2.0, sc}, Series::KPDt, kGreen, Qt::DashDotLine},
        {"цикл Ренкина", {3, 1, 2.0, sc}, Series::KPDtR, kBlue, Qt::DashLine},
    }};

    const FT pump{{"P0min", "2"}, {"P0max", "30"}, {"T0", "550"}};
    plans["pump"] = {p0Axis, kThermal, {
        {"работа сжатия учитывается", {1, 1, 2.0, pump}, Series::KPDt, kRed},
        {"работа сжатия не учитывается", {1, 1, 2.0, pump, 0.0}, Series::KPDt, kBlue,
         Qt::DashLine},
    }};

    const FT sep{{"P0", "6"}, {"PrasdMin", "0,2"}, {"PrasdMax", "3"}};
    plans["Prasd_sep"] = {QStringLiteral("Разделительное давление Pр, МПа"), kInternal, {
        {"ЦВД + С + ЦНД", {4, 4, 1.0, sep}, Series::KPDi, kGreen, Qt::DashDotLine},
        {"ЦВД + С + паровой ПП + ЦНД", {6, 4, 1.0, sep}, Series::KPDi, kRed},
        {"ЦВД + паровой ПП + ЦНД", {8, 4, 1.0, sep}, Series::KPDi, kViolet, Qt::DotLine},
        // The Rankine cycle's own internal efficiency with the same data: a
        // run of scheme 1 over the same range, which its calculator ignores.
        {"цикл Ренкина", {1, 4, 1.0, sep}, Series::KPDi, kBlue, Qt::DashLine},
    }};

    const FT sep2{{"P0", "6"}, {"Prasd", "1,5"}, {"Prasd2min", "0,05"}, {"Prasd2max", "1"}};
    plans["Prasd2"] = {QStringLiteral("Второе разделительное давление Pр2, МПа"), kBoth, {
        {"ЦВД + С1 + ЦСД + С2 + ЦНД, КПДt", {5, 5, 1.0, sep2}, Series::KPDt, kRed},
        {"ЦВД + С1 + ЦСД + С2 + ЦНД, КПДi", {5, 5, 1.0, sep2}, Series::KPDi, kRed, Qt::DashLine},
        {"цикл Ренкина, КПДt", {5, 5, 1.0, sep2}, Series::KPDtR, kBlue, Qt::DashDotLine},
    }};

    const FT pq{{"P0", "6"}, {"Prasd", "1"}, {"Prasd2", "0,2"}, {"PqMin", "1,5"},
                {"PqMax", "5,5"}};
    plans["Pq"] = {QStringLiteral("Давление греющего пара ПП1 Pq, МПа"), kThermal, {
        {"ЦВД + С + паровой ПП1-2 + ЦНД", {7, 8, 1.0, pq}, Series::KPDt, kRed},
        {"ЦВД + С1 + паровой ПП1-2 + ЦСД + С2 + ЦНД", {9, 8, 1.0, pq}, Series::KPDt, kGreen,
         Qt::DashDotLine},
        {"цикл Ренкина", {7, 8, 1.0, pq}, Series::KPDtR, kBlue, Qt::DashLine},
    }};
    return plans;
}

Curve computeCurve(const CurvePlan& plan, Marker marker, const QString& what) {
    const RunOutcome run = runOnce(plan.run, what);
    Curve curve{plan.label, plan.color, plan.style, marker, {}};
    const auto& series = plan.series == Series::KPDt   ? run.result.KPDt
                         : plan.series == Series::KPDi ? run.result.KPDi
                                                       : run.result.KPDtR;
    for (int v = 1; v <= run.request.Nvar; ++v) {
        if (!series[v]) fail(what + ": a variant was not computed");
        curve.points.emplace_back(run.result.X[v], 100.0 * *series[v]);
    }
    return curve;
}

}  // namespace

Chart computeChart(const QString& id) {
    static const std::map<QString, ChartPlan> plans = chartPlans();
    const auto found = plans.find(id);
    if (found == plans.end()) fail("no chart " + id);
    const ChartPlan& plan = found->second;
    constexpr Marker kMarkers[] = {Marker::Circle, Marker::Square, Marker::Triangle,
                                   Marker::Diamond, Marker::Cross};
    if (plan.curves.size() > std::size(kMarkers)) fail("chart " + id + " has too many curves");
    Chart chart{plan.xTitle, plan.yTitle, {}};
    for (std::size_t i = 0; i < plan.curves.size(); ++i)
        chart.curves.push_back(
            computeCurve(plan.curves[i], kMarkers[i], id + " / " + plan.curves[i].label));
    return chart;
}

}  // namespace theory

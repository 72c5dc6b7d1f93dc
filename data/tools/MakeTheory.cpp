// Builds the theory document: an HTML text rendered to an A4 PDF, with the
// scheme drawings and the efficiency charts drawn as vector figures. The
// charts and tables are computed by the program's own study run, so the
// document shows the numbers the window shows for the same field texts.
//
//   terba_make_theory THEORY.html SCHEME_SVG_DIR OUT.pdf FONT.ttf...
//
// In the HTML a paragraph holding only {{scheme:N|caption}},
// {{chart:ID|caption}} or {{table:ID}} is replaced by that figure or table.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#ifdef TERBA_HAVE_STUDY
#include "Study.h"
#endif

namespace {

// The text is laid out in units of 1/96 inch, as on a screen, and the
// painter is scaled to the writer's resolution: lengths in the layout, the
// figures and the fonts then agree whatever the PDF resolution is.
constexpr double kLayoutDpi = 96;
constexpr int kPdfDpi = 1200;
const QString kTextFamily = QStringLiteral("Liberation Serif");
const QString kFigureFamily = QStringLiteral("Liberation Sans");

double mm(double millimetres) { return millimetres * kLayoutDpi / 25.4; }

// Fonts drawn by the figures are sized in layout units, never in points,
// which the painter would convert with the PDF's resolution.
QFont figureFont(const QString& family, double points, bool italic = false) {
    QFont f(family);
    f.setPixelSize(qRound(points * kLayoutDpi / 72.0));
    f.setItalic(italic);
    return f;
}

[[noreturn]] void fail(const QString& text) {
    std::fprintf(stderr, "terba_make_theory: %s\n", qPrintable(text));
    std::exit(1);
}

// ---------------------------------------------------------------------------
// Charts

struct Curve {
    QString label;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
    std::vector<QPointF> points;  // (argument, efficiency in per cent)
};

struct Chart {
    QString xTitle;
    QString yTitle = QStringLiteral("КПД, %");
    std::vector<Curve> curves;
};

#ifdef TERBA_HAVE_STUDY

// One curve is one run of the study as a student would make it: the field
// texts that differ from the window's defaults, the selection, and which
// series of the result is drawn.
enum class Series { KPDt, KPDi, KPDtR };

struct CurvePlan {
    QString label;
    int scheme;
    int argument;
    double freshSteam;
    study::FieldTexts fields;
    Series series = Series::KPDt;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
    double pumpWork = 1.0;
    double wetnessCoef = 1.2;
};

struct RunOutcome {
    study::StudyResult result;
    int nvar = 0;
};

// Calculator messages are collected: a figure of the document must never
// rest on a variant that a calculator refused.
class Collector : public study::StudyObserver {
public:
    void calculatorMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

RunOutcome runOnce(int scheme, int argument, double freshSteam, const study::FieldTexts& fields,
                   double pumpWork, double wetnessCoef, const QString& what) {
    study::StudyInput input;
    for (const auto& [name, text] : fields) input.fields[name] = text;
    input.selection.Scheme = scheme;
    input.selection.Argument = argument;
    input.selection.FreshSteam = freshSteam;
    input.selection.PumpWork = pumpWork;
    input.selection.WetnessCoef = wetnessCoef;
    RunOutcome out;
    Collector collector;
    try {
        const study::StudyOutcome outcome = study::runStudy(input, ",", out.result, collector);
        if (outcome.rejection)
            fail(what + ": " + QString::fromStdString(outcome.rejection->message));
        out.nvar = outcome.request.Nvar;
    } catch (const std::exception& e) {
        fail(what + ": " + QString::fromUtf8(e.what()));
    }
    if (!collector.messages.empty())
        fail(what + ": " + QString::fromStdString(collector.messages.front()));
    return out;
}

Curve computeCurve(const CurvePlan& plan, const QString& chartId) {
    const RunOutcome run = runOnce(plan.scheme, plan.argument, plan.freshSteam, plan.fields,
                                   plan.pumpWork, plan.wetnessCoef, chartId + " / " + plan.label);
    Curve curve{plan.label, plan.color, plan.style, {}};
    for (int v = 1; v <= run.nvar; ++v) {
        const auto& series = plan.series == Series::KPDt   ? run.result.KPDt
                             : plan.series == Series::KPDi ? run.result.KPDi
                                                           : run.result.KPDtR;
        if (!series[v]) fail(chartId + " / " + plan.label + ": a variant was not computed");
        curve.points.emplace_back(run.result.X[v], 100.0 * *series[v]);
    }
    return curve;
}

const QColor kRed(200, 0, 0), kBlue(0, 60, 200), kGreen(0, 130, 60), kViolet(120, 40, 160),
    kBrown(150, 90, 0);

// The charts of the document. Each names the runs behind it in its caption
// (in the HTML), so a student can repeat them in the window.
std::map<QString, std::vector<CurvePlan>> chartPlans() {
    using FT = study::FieldTexts;
    std::map<QString, std::vector<CurvePlan>> plans;
    // Fresh-steam pressure, Rankine cycle.
    plans["P0"] = {
        {"сухой насыщенный пар", 1, 1, 1.0, FT{{"P0min", "1"}, {"P0max", "21"}}, Series::KPDt,
         kBlue},
        {"перегретый пар, to = 450 °C", 1, 1, 2.0,
         FT{{"P0min", "1"}, {"P0max", "21"}, {"T0", "450"}}, Series::KPDt, kRed},
        {"перегретый пар, to = 550 °C", 1, 1, 2.0,
         FT{{"P0min", "1"}, {"P0max", "21"}, {"T0", "550"}}, Series::KPDt, kGreen},
    };
    // The same with the real expansion: the internal efficiency.
    plans["P0i"] = {
        {"перегретый пар 450 °C, КПДi", 1, 1, 2.0,
         FT{{"P0min", "1"}, {"P0max", "21"}, {"T0", "450"}}, Series::KPDi, kRed},
        {"перегретый пар 450 °C, КПДi без потери от влажности", 1, 1, 2.0,
         FT{{"P0min", "1"}, {"P0max", "21"}, {"T0", "450"}}, Series::KPDi, kRed, Qt::DashLine,
         1.0, 0.0},
        {"перегретый пар 550 °C, КПДi", 1, 1, 2.0,
         FT{{"P0min", "1"}, {"P0max", "21"}, {"T0", "550"}}, Series::KPDi, kGreen},
    };
    // Fresh-steam temperature.
    plans["T0"] = {
        {"Po = 3 МПа", 1, 2, 2.0, FT{{"P0", "3"}, {"T0min", "300"}, {"T0max", "600"}},
         Series::KPDt, kBlue},
        {"Po = 6 МПа", 1, 2, 2.0, FT{{"P0", "6"}, {"T0min", "300"}, {"T0max", "600"}},
         Series::KPDt, kRed},
        {"Po = 12 МПа", 1, 2, 2.0, FT{{"P0", "12"}, {"T0min", "350"}, {"T0max", "600"}},
         Series::KPDt, kGreen},
    };
    // Condenser pressure.
    plans["Pk"] = {
        {"сухой насыщенный пар, Po = 6 МПа", 1, 3, 1.0,
         FT{{"Pkmin", "0,003"}, {"Pkmax", "0,09"}}, Series::KPDt, kBlue},
        {"перегретый пар, Po = 6 МПа, to = 450 °C", 1, 3, 2.0,
         FT{{"Pkmin", "0,003"}, {"Pkmax", "0,09"}, {"T0", "450"}}, Series::KPDt, kRed},
    };
    // Gas reheat pressure, scheme 2, against the Rankine cycle.
    const FT gas{{"P0", "13"}, {"T0", "540"}, {"Tpp", "540"}, {"PrasdMin", "0,5"},
                 {"PrasdMax", "8"}};
    plans["Prasd_gas"] = {
        {"ЦВД + газовый ПП + ЦНД, КПДt", 2, 4, 2.0, gas, Series::KPDt, kRed},
        {"ЦВД + газовый ПП + ЦНД, КПДi", 2, 4, 2.0, gas, Series::KPDi, kRed, Qt::DashLine},
        {"цикл Ренкина, КПДt", 2, 4, 2.0, gas, Series::KPDtR, kBlue},
    };
    // Reheat temperature, scheme 2.
    plans["Tpp"] = {
        {"ЦВД + газовый ПП + ЦНД, Pр = 2,5 МПа", 2, 6, 2.0,
         FT{{"P0", "13"}, {"T0", "540"}, {"Prasd", "2,5"}, {"TppMin", "350"}, {"TppMax", "600"}},
         Series::KPDt, kRed},
        {"цикл Ренкина", 2, 6, 2.0,
         FT{{"P0", "13"}, {"T0", "540"}, {"Prasd", "2,5"}, {"TppMin", "350"}, {"TppMax", "600"}},
         Series::KPDtR, kBlue},
    };
    // Double reheat at a supercritical pressure, scheme 3, against Tpp2.
    const FT dbl{{"P0", "24"}, {"T0", "560"}, {"Prasd", "4"}, {"Prasd2", "1"}, {"Tpp", "560"},
                 {"Tpp2min", "400"}, {"Tpp2max", "600"}};
    plans["Tpp2"] = {
        {"ЦВД + ПП1 + ЦСД + ПП2 + ЦНД, Po = 24 МПа", 3, 7, 2.0, dbl, Series::KPDt, kRed},
        {"цикл Ренкина, Po = 24 МПа, to = 560 °C", 3, 7, 2.0, dbl, Series::KPDtR, kBlue},
    };
    // Supercritical fresh steam: the gain of reheat grows with the pressure.
    const FT sc{{"P0min", "10"}, {"P0max", "30"}, {"T0", "560"}, {"Prasd", "4"},
                {"Prasd2", "1"}, {"Tpp", "560"}, {"Tpp2", "560"}};
    plans["P0sc"] = {
        {"ЦВД + ПП1 + ЦСД + ПП2 + ЦНД", 3, 1, 2.0, sc, Series::KPDt, kRed},
        {"ЦВД + газовый ПП + ЦНД", 2, 1, 2.0, sc, Series::KPDt, kGreen},
        {"цикл Ренкина", 3, 1, 2.0, sc, Series::KPDtR, kBlue},
    };
    // Pump work taken into account or not, Rankine cycle at 550 °C.
    const FT pump{{"P0min", "2"}, {"P0max", "30"}, {"T0", "550"}};
    plans["pump"] = {
        {"работа сжатия учитывается", 1, 1, 2.0, pump, Series::KPDt, kRed},
        {"работа сжатия не учитывается", 1, 1, 2.0, pump, Series::KPDt, kBlue, Qt::DashLine, 0.0},
    };
    // Separation pressure with dry saturated fresh steam: schemes 4, 6, 8.
    const FT sep{{"P0", "6"}, {"PrasdMin", "0,2"}, {"PrasdMax", "3"}};
    plans["Prasd_sep"] = {
        {"ЦВД + С + ЦНД", 4, 4, 1.0, sep, Series::KPDi, kGreen},
        {"ЦВД + С + паровой ПП + ЦНД", 6, 4, 1.0, sep, Series::KPDi, kRed},
        {"ЦВД + паровой ПП + ЦНД", 8, 4, 1.0, sep, Series::KPDi, kViolet},
        // The Rankine cycle's own internal efficiency with the same data: a
        // run of scheme 1 over the same range, which its calculator ignores.
        {"цикл Ренкина", 1, 4, 1.0, sep, Series::KPDi, kBlue, Qt::DashLine},
    };
    // Second separation pressure, scheme 5.
    const FT sep2{{"P0", "6"}, {"Prasd", "1,5"}, {"Prasd2min", "0,05"}, {"Prasd2max", "1"}};
    plans["Prasd2"] = {
        {"ЦВД + С1 + ЦСД + С2 + ЦНД, КПДt", 5, 5, 1.0, sep2, Series::KPDt, kRed},
        {"ЦВД + С1 + ЦСД + С2 + ЦНД, КПДi", 5, 5, 1.0, sep2, Series::KPDi, kRed, Qt::DashLine},
        {"цикл Ренкина, КПДt", 5, 5, 1.0, sep2, Series::KPDtR, kBlue},
    };
    // Heating-steam pressure of stage 1, schemes 7 and 9.
    const FT pq{{"P0", "6"}, {"Prasd", "1"}, {"Prasd2", "0,2"}, {"PqMin", "1,5"},
                {"PqMax", "5,5"}};
    plans["Pq"] = {
        {"ЦВД + С + паровой ПП1-2 + ЦНД", 7, 8, 1.0, pq, Series::KPDt, kRed},
        {"ЦВД + С1 + паровой ПП1-2 + ЦСД + С2 + ЦНД", 9, 8, 1.0, pq, Series::KPDt, kGreen},
        {"цикл Ренкина", 7, 8, 1.0, pq, Series::KPDtR, kBlue},
    };
    return plans;
}

Chart computeChart(const QString& id) {
    static const std::map<QString, QString> xTitles{
        {"P0", "Давление свежего пара Po, МПа"},   {"P0i", "Давление свежего пара Po, МПа"},
        {"T0", "Температура свежего пара to, °C"}, {"Pk", "Давление в конденсаторе Pк, МПа"},
        {"Prasd_gas", "Давление промперегрева Pр, МПа"},
        {"Tpp", "Температура промперегрева Tпп, °C"},
        {"Tpp2", "Температура второго промперегрева Tпп2, °C"},
        {"P0sc", "Давление свежего пара Po, МПа"}, {"pump", "Давление свежего пара Po, МПа"},
        {"Prasd_sep", "Разделительное давление Pр, МПа"},
        {"Prasd2", "Разделительное давление Pр2, МПа"},
        {"Pq", "Давление греющего пара ПП1 Pq, МПа"},
    };
    static const auto plans = chartPlans();
    const auto found = plans.find(id);
    if (found == plans.end()) fail("no chart " + id);
    Chart chart;
    chart.xTitle = xTitles.at(id);
    if (id == "P0i" || id == "Prasd_sep") chart.yTitle = QStringLiteral("Внутренний КПД, %");
    else if (id != "Prasd_gas" && id != "Prasd2") chart.yTitle = QStringLiteral("Термический КПД, %");
    for (const CurvePlan& plan : found->second) chart.curves.push_back(computeCurve(plan, id));
    return chart;
}

// A table of the window's results, cell by cell as the window writes them.
// The caption is the first header row, so it never parts from its table.
QString captionRow(const QString& caption, int columns) {
    if (caption.isEmpty()) return {};
    return QStringLiteral("<tr><td colspan=\"%1\" align=\"center\" style=\"font-size: 11pt;\">"
                          "<i>%2</i></td></tr>")
        .arg(columns)
        .arg(caption);
}

QString resultTableHtml(const RunOutcome& run, int rows, const QString& caption) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
        "style=\"font-size: 7.5pt;\"><thead>") +
                   captionRow(caption, study::kResultColumns + 1) +
                   QStringLiteral("<tr><th bgcolor=\"#ffff99\">N, вар</th>");
    for (int c = 1; c <= study::kResultColumns; ++c)
        html += "<th bgcolor=\"#ffff99\">" + QString::fromUtf8(study::columnFormat(c).header) +
                "</th>";
    html += "</tr></thead>";  // repeated when the table runs onto the next page
    for (int v = 1; v <= rows; ++v) {
        html += "<tr><td align=\"center\" nowrap>" + QString::number(v) + "</td>";
        for (int c = 1; c <= study::kResultColumns; ++c)
            html += "<td align=\"right\" nowrap>" +
                    QString::fromStdString(study::cellText(run.result, c, v, ",")) + "</td>";
        html += "</tr>";
    }
    return html + "</table>";
}

QString pct(const std::optional<double>& v, int decimals) {
    return v ? QString::number(100.0 * *v, 'f', decimals).replace('.', ',') : QStringLiteral("—");
}

QString tableHtml(const QString& id, const QString& caption) {
    if (id == "default") {
        // What OK shows with the window's defaults.
        return resultTableHtml(runOnce(1, 1, 1.0, {}, 1.0, 1.2, "table default"), 15, caption);
    }
    if (id == "schemes") {
        // Every scheme at one point: Po = 6 МПа, Pр = 1 МПа, Pр2 = 0,2 МПа,
        // Pq = 3 МПа; the gas-reheat schemes with superheated steam.
        struct Row { int scheme; const char* name; double fresh; };
        const Row rows[] = {
            {1, "Цикл Ренкина (сухой насыщенный пар)", 1.0},
            {1, "Цикл Ренкина (перегретый пар, 400 °C)", 2.0},
            {2, "ЦВД + газовый ПП + ЦНД", 2.0},
            {3, "ЦВД + газовый ПП1 + ЦСД + газовый ПП2 + ЦНД", 2.0},
            {4, "ЦВД + С + ЦНД", 1.0},
            {5, "ЦВД + С1 + ЦСД + С2 + ЦНД", 1.0},
            {8, "ЦВД + паровой ПП + ЦНД", 1.0},
            {6, "ЦВД + С + паровой ПП + ЦНД", 1.0},
            {7, "ЦВД + С + паровой ПП1-2 + ЦНД", 1.0},
            {9, "ЦВД + С1 + паровой ПП1-2 + ЦСД + С2 + ЦНД", 1.0},
        };
        QString html = QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
            "style=\"font-size: 9pt;\"><thead>") +
                       captionRow(caption, 7) +
                       QStringLiteral(
                           "<tr bgcolor=\"#ffff99\"><th width=\"5%\">№</th><th width=\"45%\">Схема</th>"
                           "<th width=\"10%\">КПДt, %</th><th width=\"10%\">КПДi, %</th>"
                           "<th width=\"10%\">Yк.вд</th><th width=\"10%\">Yк.сд</th>"
                           "<th width=\"10%\">Yк.нд</th></tr></thead>");
        const study::FieldTexts fields{{"P0", "6"},      {"T0", "400"},     {"Prasd", "1"},
                                       {"PrasdMin", "1"}, {"PrasdMax", "1"}, {"Prasd2", "0,2"},
                                       {"Pq", "3"},       {"Nvar", "2"},     {"P0min", "6"},
                                       {"P0max", "6"}};
        for (const Row& row : rows) {
            const int argument = row.scheme == 1 ? 1 : 4;
            const RunOutcome run = runOnce(row.scheme, argument, row.fresh, fields, 1.0, 1.2,
                                           QStringLiteral("table schemes %1").arg(row.scheme));
            const study::StudyResult& r = run.result;
            const bool hasIP = row.scheme == 3 || row.scheme == 5 || row.scheme == 9;
            const bool hasLP = row.scheme != 1;
            html += QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td>"
                                   "<td align=\"right\">%3</td><td align=\"right\">%4</td>"
                                   "<td align=\"right\">%5</td><td align=\"right\">%6</td>"
                                   "<td align=\"right\">%7</td></tr>")
                        .arg(row.scheme)
                        .arg(QString::fromUtf8(row.name))
                        .arg(pct(r.KPDt[1], 2), pct(r.KPDi[1], 2),
                             QString::fromStdString(study::cellText(r, 11, 1, ",")),
                             hasIP ? QString::fromStdString(study::cellText(r, 12, 1, ","))
                                   : QStringLiteral("—"),
                             hasLP ? QString::fromStdString(study::cellText(r, 13, 1, ","))
                                   : QStringLiteral("—"));
        }
        return html + "</table>";
    }
    fail("no table " + id);
}

#else  // without the study run the figures cannot be computed

Chart computeChart(const QString&) { fail("the study run is not built"); }
QString tableHtml(const QString&, const QString&) { fail("the study run is not built"); }

#endif

double niceStep(double range, int wanted) {
    const double raw = range / wanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * magnitude * 1.0000001) return m * magnitude;
    return 10.0 * magnitude;
}

QString tickText(double value, double step) {
    int decimals = 0;
    while (decimals < 4 && std::fabs(step * std::pow(10.0, decimals) -
                                     std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    QString text = QString::number(value, 'f', decimals);
    text.replace('.', ',');
    if (text == "-0") text = "0";
    return text;
}

void drawChart(QPainter& p, const QRectF& area, const Chart& chart) {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const Curve& c : chart.curves)
        for (const QPointF& pt : c.points) {
            xmin = std::min(xmin, pt.x());
            xmax = std::max(xmax, pt.x());
            ymin = std::min(ymin, pt.y());
            ymax = std::max(ymax, pt.y());
        }
    if (!(xmax > xmin)) fail("chart without range");
    if (!(ymax > ymin)) { ymin -= 0.5; ymax += 0.5; }
    const double yStep = niceStep(ymax - ymin, 6);
    ymin = std::floor(ymin / yStep) * yStep;
    ymax = std::ceil(ymax / yStep) * yStep;
    const double xStep = niceStep(xmax - xmin, 7);

    const QFont font = figureFont(kFigureFamily, 8.5);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double line = fm.height();

    // Legend below the plot, one entry a line.
    const double legendHeight = line * chart.curves.size() + line * 0.4;
    const QRectF plot(area.left() + line * 4.2, area.top() + line * 0.6,
                      area.width() - line * 5.0, area.height() - line * 3.4 - legendHeight);
    auto X = [&](double x) { return plot.left() + (x - xmin) / (xmax - xmin) * plot.width(); };
    auto Y = [&](double y) { return plot.bottom() - (y - ymin) / (ymax - ymin) * plot.height(); };

    p.fillRect(plot, QColor(230, 230, 255));
    QPen grid(QColor(170, 170, 200), mm(0.12), Qt::DotLine);
    QPen axis(Qt::black, mm(0.2));
    p.setPen(Qt::black);
    for (double y = ymin; y <= ymax + yStep * 1e-6; y += yStep) {
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), Y(y)), QPointF(plot.right(), Y(y)));
        p.setPen(Qt::black);
        const QString t = tickText(y, yStep);
        p.drawText(QPointF(plot.left() - fm.horizontalAdvance(t) - line * 0.3,
                           Y(y) + fm.ascent() * 0.35), t);
    }
    for (double x = std::ceil(xmin / xStep - 1e-9) * xStep; x <= xmax + xStep * 1e-6; x += xStep) {
        p.setPen(grid);
        p.drawLine(QPointF(X(x), plot.top()), QPointF(X(x), plot.bottom()));
        p.setPen(Qt::black);
        const QString t = tickText(x, xStep);
        p.drawText(QPointF(X(x) - fm.horizontalAdvance(t) / 2, plot.bottom() + line * 1.05), t);
    }
    p.setPen(axis);
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    const QFont titleFont = figureFont(kFigureFamily, 9);
    p.setFont(titleFont);
    const QFontMetricsF tfm(titleFont);
    p.drawText(QPointF(plot.center().x() - tfm.horizontalAdvance(chart.xTitle) / 2,
                       plot.bottom() + line * 2.25),
               chart.xTitle);
    p.save();
    p.translate(area.left() + tfm.ascent(), plot.center().y() + tfm.horizontalAdvance(chart.yTitle) / 2);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), chart.yTitle);
    p.restore();

    p.save();
    p.setClipRect(plot);
    for (const Curve& c : chart.curves) {
        QPainterPath path;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const QPointF q(X(c.points[i].x()), Y(c.points[i].y()));
            if (i == 0) path.moveTo(q);
            else path.lineTo(q);
        }
        QPen pen(c.color, mm(0.45), c.style);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(path);
    }
    p.restore();

    p.setFont(font);
    double y = plot.bottom() + line * 3.2;
    for (const Curve& c : chart.curves) {
        QPen pen(c.color, mm(0.45), c.style);
        p.setPen(pen);
        p.drawLine(QPointF(plot.left(), y - fm.ascent() * 0.35),
                   QPointF(plot.left() + mm(12), y - fm.ascent() * 0.35));
        p.setPen(Qt::black);
        p.drawText(QPointF(plot.left() + mm(14), y), c.label);
        y += line;
    }
}

// ---------------------------------------------------------------------------
// Figures inside the text

enum FigureProperty { KindProperty = QTextFormat::UserProperty + 1, IdProperty, CaptionProperty };
constexpr int kFigureObject = QTextFormat::UserObject + 1;

class Figures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit Figures(QString svgDir) : svgDir_(std::move(svgDir)) {}

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
        const double width = doc->pageSize().width() - mm(42);
        return {width, pictureHeight(format) + captionHeight(doc, format, width)};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                    const QTextFormat& format) override {
        const double h = pictureHeight(format);
        const QRectF picture(rect.left(), rect.top(), rect.width(), h);
        const QString kind = format.property(KindProperty).toString();
        const QString id = format.property(IdProperty).toString();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (kind == "scheme") {
            QSvgRenderer svg(svgDir_ + "/Sx" + id + "B.svg");
            if (!svg.isValid()) fail("scheme drawing " + id + " is not valid");
            const QSizeF s = svg.defaultSize();
            const double scale = std::min(picture.width() / s.width(), picture.height() / s.height());
            const QSizeF drawn = s * scale;
            const QRectF target(picture.center().x() - drawn.width() / 2, picture.top(),
                                drawn.width(), drawn.height());
            svg.render(painter, target);
            painter->setPen(QPen(QColor(150, 150, 150), mm(0.15)));
            painter->drawRect(target);
        } else {
            const auto found = charts_.find(id);
            if (found == charts_.end()) charts_[id] = computeChart(id);
            const double w = std::min(picture.width(), mm(150));
            drawChart(*painter, QRectF(picture.center().x() - w / 2, picture.top(), w, h),
                      charts_[id]);
        }
        painter->restore();

        painter->setPen(Qt::black);
        painter->setFont(captionFont());
        const QRectF captionRect(rect.left(), rect.top() + h + mm(2), rect.width(),
                                 rect.height() - h - mm(2));
        painter->drawText(captionRect, Qt::AlignHCenter | Qt::TextWordWrap,
                          format.property(CaptionProperty).toString());
        (void)doc;
    }

    // Computed ahead of the layout, so a failed run stops the build before
    // any page is drawn.
    void prepareChart(const QString& id) {
        if (!charts_.count(id)) charts_[id] = computeChart(id);
    }

private:
    static QFont captionFont() { return figureFont(kTextFamily, 10.5, true); }
    double pictureHeight(const QTextFormat& format) const {
        const QString kind = format.property(KindProperty).toString();
        if (kind == "scheme") return mm(74);
        const QString id = format.property(IdProperty).toString();
        const auto found = charts_.find(id);
        const std::size_t curves = found == charts_.end() ? 3 : found->second.curves.size();
        return mm(50) + mm(3.8) * curves;
    }
    double captionHeight(QTextDocument* doc, const QTextFormat& format, double width) const {
        (void)doc;
        const QFontMetricsF fm(captionFont());
        const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap,
                                         format.property(CaptionProperty).toString());
        return r.height() + mm(5);
    }

    QString svgDir_;
    std::map<QString, Chart> charts_;
};

void replacePlaceholders(QTextDocument& doc, Figures& figures) {
    const QRegularExpression marker(QStringLiteral("\\{\\{(scheme|chart|table):([A-Za-z0-9_]+)(?:\\|([^}]*))?\\}\\}"));
    for (QTextCursor found = doc.find(marker); !found.isNull(); found = doc.find(marker, found)) {
        const QRegularExpressionMatch m = marker.match(found.selectedText());
        const QString kind = m.captured(1), id = m.captured(2), caption = m.captured(3);
        if (kind == "table") {
            found.removeSelectedText();
            found.insertHtml(tableHtml(id, caption));
            continue;
        }
        if (kind == "chart") figures.prepareChart(id);
        QTextCharFormat format;
        format.setObjectType(kFigureObject);
        format.setProperty(KindProperty, kind);
        format.setProperty(IdProperty, id);
        format.setProperty(CaptionProperty, caption);
        found.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }
}

// A heading left alone at the foot of a page, its text on the next, starts
// that next page instead. One heading is moved at a time, since each move
// reflows everything after it.
void keepHeadingsWithTheirText(QTextDocument& doc) {
    const double pageHeight = doc.pageSize().height();
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    auto pageOfFirstLine = [&](const QTextBlock& b) {
        const QRectF r = layout->blockBoundingRect(b);
        const double y = b.layout()->lineCount() > 0 ? r.top() + b.layout()->lineAt(0).rect().bottom()
                                                     : r.top();
        return int(y / pageHeight);
    };
    for (int moved = 0; moved < 100; ++moved) {
        bool changed = false;
        for (QTextBlock b = doc.begin(); b.isValid() && b.next().isValid(); b = b.next()) {
            QTextBlockFormat format = b.blockFormat();
            if (format.headingLevel() == 0 ||
                (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            if (pageOfFirstLine(b.next()) > pageOfFirstLine(b)) {
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(format);
                changed = true;
                break;
            }
        }
        if (!changed) return;
    }
}

QString readUtf8(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(path + ": cannot be read");
    return QString::fromUtf8(f.readAll());
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s THEORY.html SVGDIR OUT.pdf FONT.ttf...\n", argv[0]);
        return 2;
    }
    const QString htmlPath = QString::fromLocal8Bit(argv[1]);
    const QString svgDir = QString::fromLocal8Bit(argv[2]);
    const QString outPath = QString::fromLocal8Bit(argv[3]);
    // The fonts are loaded from their files, so the document never depends on
    // what the font configuration of the build machine would substitute.
    for (int i = 4; i < argc; ++i)
        if (QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[i])) < 0)
            fail(QString::fromLocal8Bit(argv[i]) + ": not a font");
    for (const QString& family : {kTextFamily, kFigureFamily})
        if (!QFontDatabase::families().contains(family)) fail(family + ": font not loaded");

    QPdfWriter writer(outPath);
    writer.setResolution(kPdfDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Влияние начальных параметров пара на экономичность циклов ПТУ"));
    writer.setCreator(QStringLiteral("Исследование экономичности циклов ПТУ"));

    QTextDocument doc;
    QFont base(kTextFamily);
    base.setPointSizeF(11.5);
    doc.setDefaultFont(base);
    const QSizeF page(mm(210), mm(297));
    doc.setPageSize(page);

    Figures figures(svgDir);
    doc.documentLayout()->registerHandler(kFigureObject, &figures);
    doc.setHtml(readUtf8(htmlPath));
    replacePlaceholders(doc, figures);

    // Margins repeat on every page: the layout keeps the root frame's top and
    // bottom margin free at each page break.
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(mm(25));
    frame.setRightMargin(mm(15));
    frame.setTopMargin(mm(17));
    frame.setBottomMargin(mm(17));
    doc.rootFrame()->setFrameFormat(frame);
    keepHeadingsWithTheirText(doc);

    QPainter painter(&writer);
    painter.scale(writer.resolution() / kLayoutDpi, writer.resolution() / kLayoutDpi);
    const int pages = doc.pageCount();
    const QFont footer = figureFont(kTextFamily, 10);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
        if (i > 0) {
            painter.setFont(footer);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, page.height() - mm(12), page.width(), mm(6)),
                             Qt::AlignHCenter | Qt::AlignVCenter, QString::number(i + 1));
            painter.setPen(QPen(QColor(120, 120, 120), mm(0.15)));
            painter.drawLine(QPointF(mm(25), mm(12)), QPointF(page.width() - mm(15), mm(12)));
            painter.setPen(QColor(90, 90, 90));
            painter.drawText(QRectF(mm(25), mm(6), page.width() - mm(40), mm(5.5)),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Исследование экономичности циклов ПТУ"));
        }
    }
    if (!painter.end()) fail(outPath + ": cannot be written");
    std::printf("%s: %d pages\n", qPrintable(outPath), pages);
    return 0;
}

#include "MakeTheory.moc"

#include "StudyTables.h"

#include "TheoryLayout.h"
#include "TheoryText.h"
#include "TheoryRuns.h"

#include "cycles/Schemes.h"
#include "properties/Mirtel.h"

namespace theory {

namespace {

QString captionRow(const QString& caption, int columns) {
    if (caption.isEmpty()) return {};
    return QStringLiteral("<tr><td colspan=\"%1\" align=\"center\" style=\"font-size: 11pt;\">"
                          "<i>%2</i></td></tr>")
        .arg(columns)
        .arg(caption);
}

QString cell(const study::StudyResult& r, int column, int v) {
    return QString::fromStdString(study::cellText(r, column, v, ","));
}

// What OK shows in the window's results table.
QString resultTableHtml(const RunOutcome& run, int rows, const QString& caption) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
        "style=\"font-size: 7.5pt;\"><thead>") +
                   captionRow(caption, study::kResultColumns + 1) +
                   QStringLiteral("<tr><th bgcolor=\"#ffff99\">N, вар</th>");
    for (int c = 1; c <= study::kResultColumns; ++c)
        html += "<th bgcolor=\"#ffff99\">" + QString::fromUtf8(study::columnFormat(c).header) +
                "</th>";
    html += "</tr></thead>";
    for (int v = 1; v <= rows; ++v) {
        html += "<tr><td align=\"center\" nowrap>" + QString::number(v) + "</td>";
        for (int c = 1; c <= study::kResultColumns; ++c)
            html += "<td align=\"right\" nowrap>" + cell(run.result, c, v) + "</td>";
        html += "</tr>";
    }
    return html + "</table>";
}

QString pct(const std::optional<double>& v) {
    return v ? QString::number(100.0 * *v, 'f', 2).replace('.', ',') : QStringLiteral("—");
}

// Every scheme once, in scheme order, at one point: P0 = 6 МПа, Pр = 1 МПа,
// Pр2 = 0,2 МПа, Pq = 3 МПа; the gas-reheat schemes with superheated steam.
// Each row compares with the Rankine cycle of its own fresh steam.
QString schemesTableHtml(const QString& caption) {
    struct Row {
        int scheme;
        const char* name;
        double fresh;
    };
    const Row rows[] = {
        {1, "Цикл Ренкина", 1.0},
        {2, "ЦВД + газовый ПП + ЦНД", 2.0},
        {3, "ЦВД + газовый ПП1 + ЦСД + газовый ПП2 + ЦНД", 2.0},
        {4, "ЦВД + С + ЦНД", 1.0},
        {5, "ЦВД + С1 + ЦСД + С2 + ЦНД", 1.0},
        {6, "ЦВД + С + паровой ПП + ЦНД", 1.0},
        {7, "ЦВД + С + паровой ПП1-2 + ЦНД", 1.0},
        {8, "ЦВД + паровой ПП + ЦНД", 1.0},
        {9, "ЦВД + С1 + паровой ПП1-2 + ЦСД + С2 + ЦНД", 1.0},
    };
    QString html = QStringLiteral(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                       "style=\"font-size: 9pt;\"><thead>") +
                   captionRow(caption, 8) +
                   QStringLiteral(
                       "<tr bgcolor=\"#ffff99\"><th width=\"5%\">№</th><th width=\"35%\">Схема</th>"
                       "<th width=\"10%\">КПДt,&nbsp;%</th><th width=\"10%\">КПДi,&nbsp;%</th>"
                       "<th width=\"9%\">Yк.вд</th><th width=\"9%\">Yк.сд</th>"
                       "<th width=\"9%\">Yк.нд</th><th width=\"13%\">КПДt цикла Ренкина,&nbsp;%</th>"
                       "</tr></thead>");
    const study::FieldTexts fields{{"P0", "6"},      {"T0", "400"},     {"Prasd", "1"},
                                   {"PrasdMin", "1"}, {"PrasdMax", "1"}, {"Prasd2", "0,2"},
                                   {"Pq", "3"},       {"Nvar", "2"},     {"P0min", "6"},
                                   {"P0max", "6"}};
    for (const Row& row : rows) {
        const tabl1::SchemeInfo& scheme = *tabl1::findScheme(row.scheme);  // its cylinders
        const int argument = row.scheme == 1 ? 1 : 4;
        const RunOutcome run = runOnce({row.scheme, argument, row.fresh, fields},
                                       QStringLiteral("table schemes %1").arg(row.scheme));
        const study::StudyResult& r = run.result;
        const QString none = QStringLiteral("—");
        html += QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td>"
                               "<td align=\"right\">%3</td><td align=\"right\">%4</td>"
                               "<td align=\"right\">%5</td><td align=\"right\">%6</td>"
                               "<td align=\"right\">%7</td><td align=\"right\">%8</td></tr>")
                    .arg(row.scheme)
                    .arg(QString::fromUtf8(row.name) +
                         (row.fresh == 1.0 ? QString() : QStringLiteral(" (перегретый пар)")))
                    .arg(pct(r.KPDt[1]), pct(r.KPDi[1]), cell(r, 11, 1),
                         scheme.hasIP ? cell(r, 12, 1) : none, scheme.hasLP ? cell(r, 13, 1) : none,
                         pct(r.KPDtR[1]));
    }
    return html + "</table>";
}

// For every step of the procedure, ranges with which every variant is
// computed without a message. Each row is run here, so a range that stops
// working stops the build.
QString rangesTableHtml(const QString& caption) {
    struct Row {
        int step;
        Run run;
        const char* what;    // scheme, fresh steam and argument
        const char* fields;  // the fields that differ from the start-up values
        const char* range;   // the argument's range as the student types it
    };
    using FT = study::FieldTexts;
    const Row rows[] = {
        {2, {1, 1, 1.0, FT{{"P0min", "1"}, {"P0max", "21"}}}, "1, сухой насыщенный, Po", "—", "1–21 МПа"},
        {2, {1, 1, 2.0, FT{{"P0min", "1"}, {"P0max", "21"}, {"T0", "450"}}}, "1, перегретый, Po", "To = 450",
         "1–21 МПа"},
        {2, {1, 2, 2.0, FT{{"T0min", "300"}, {"T0max", "600"}}}, "1, перегретый, To", "—", "300–600 °C"},
        {2, {1, 3, 1.0, FT{{"Pkmin", "0,003"}, {"Pkmax", "0,09"}}}, "1, сухой насыщенный, Pк", "—",
         "0,003–0,09 МПа"},
        {4, {2, 4, 2.0, FT{{"P0", "13"}, {"T0", "540"}, {"Tpp", "540"}, {"PrasdMin", "0,5"}, {"PrasdMax", "8"}}},
         "2, перегретый, Pр", "Po = 13, To = 540, Tпп = 540", "0,5–8 МПа"},
        {4, {2, 6, 2.0, FT{{"P0", "13"}, {"T0", "540"}, {"Prasd", "2,5"}, {"TppMin", "350"}, {"TppMax", "600"}}},
         "2, перегретый, Tпп", "Po = 13, To = 540, Pр = 2,5", "350–600 °C"},
        {4, {3, 5, 2.0, FT{{"P0", "24"}, {"T0", "560"}, {"Pk", "0,0035"}, {"Prasd", "5"}, {"Tpp", "560"},
                           {"Tpp2", "560"}, {"Prasd2min", "0,5"}, {"Prasd2max", "3"}}},
         "3, перегретый, Pр2", "Po = 24, To = 560, Pк = 0,0035, Pр = 5, Tпп = Tпп2 = 560", "0,5–3 МПа"},
        {4, {3, 7, 2.0, FT{{"P0", "24"}, {"T0", "560"}, {"Pk", "0,0035"}, {"Prasd", "5"}, {"Prasd2", "1,5"},
                           {"Tpp", "560"}, {"Tpp2min", "400"}, {"Tpp2max", "600"}}},
         "3, перегретый, Tпп2", "Po = 24, To = 560, Pк = 0,0035, Pр = 5, Pр2 = 1,5, Tпп = 560", "400–600 °C"},
        {5, {4, 4, 1.0, FT{{"PrasdMin", "0,2"}, {"PrasdMax", "3"}}}, "4, 6, 8, сухой насыщенный, Pр", "—",
         "0,2–3 МПа"},
        {5, {6, 4, 1.0, FT{{"PrasdMin", "0,2"}, {"PrasdMax", "3"}}}, "", "", ""},
        {5, {8, 4, 1.0, FT{{"PrasdMin", "0,2"}, {"PrasdMax", "3"}}}, "", "", ""},
        {5, {5, 4, 1.0, FT{{"PrasdMin", "0,5"}, {"PrasdMax", "3"}}}, "5, сухой насыщенный, Pр", "—",
         "0,5–3 МПа"},
        {5, {5, 5, 1.0, FT{{"Prasd", "1,5"}, {"Prasd2min", "0,05"}, {"Prasd2max", "1"}}},
         "5, сухой насыщенный, Pр2", "Pр = 1,5", "0,05–1 МПа"},
        {5, {7, 4, 1.0, FT{{"PrasdMin", "0,5"}, {"PrasdMax", "3"}}}, "7, сухой насыщенный, Pр", "—",
         "0,5–3 МПа"},
        {5, {7, 8, 1.0, FT{{"Prasd", "1"}, {"PqMin", "1,5"}, {"PqMax", "5,5"}}}, "7, 9, сухой насыщенный, Pq",
         "Pр = 1", "1,5–5,5 МПа"},
        {5, {9, 8, 1.0, FT{{"Prasd", "1"}, {"PqMin", "1,5"}, {"PqMax", "5,5"}}}, "", "", ""},
        {5, {9, 4, 1.0, FT{{"Prasd2", "0,05"}, {"PrasdMin", "0,5"}, {"PrasdMax", "3"}}},
         "9, сухой насыщенный, Pр", "Pр2 = 0,05", "0,5–3 МПа"},
    };
    QString html = QStringLiteral(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                       "style=\"font-size: 9pt;\"><thead>") +
                   captionRow(caption, 4) +
                   QStringLiteral(
                       "<tr bgcolor=\"#ffff99\"><th width=\"8%\">Шаг</th>"
                       "<th width=\"30%\">Схема, свежий пар, аргумент</th>"
                       "<th width=\"42%\">Поля, отличные от исходных</th>"
                       "<th width=\"20%\">Min–Max аргумента</th></tr></thead>");
    for (const Row& row : rows) {
        runOnce(row.run, QStringLiteral("ranges table, scheme %1, argument %2")
                             .arg(row.run.scheme)
                             .arg(row.run.argument));
        if (*row.what == '\0') continue;  // run with the row above
        html += QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td><td>%3</td>"
                               "<td align=\"center\">%4</td></tr>")
                    .arg(row.step)
                    .arg(QString::fromUtf8(row.what), QString::fromUtf8(row.fields),
                         QString::fromUtf8(row.range));
    }
    return html + "</table>";
}

// Scheme 1 at P0 = 6 МПа: dry saturated steam beside steam from a few
// hundredths of a kelvin to about 44 K superheated. The two wetness rules of
// the expansion meet the saturation line with different losses, so the
// slightly superheated steam shows the lower internal efficiency.
QString wetnessRulesTableHtml(const QString& caption) {
    const RunOutcome dry = runOnce({1, 1, 1.0, {}}, "table wetrules, dry saturated");
    const RunOutcome hot = runOnce({1, 2, 2.0, {{"P0", "6"}, {"T0min", "275,6"}, {"T0max", "319,6"},
                                                {"Nvar", "12"}}},
                                   "table wetrules, superheated");
    const double ts = mirtel::TS_P(6.0);
    QString html = QStringLiteral(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"80%\" "
                       "align=\"center\" style=\"font-size: 9pt;\"><thead>") +
                   captionRow(caption, 5) +
                   QStringLiteral(
                       "<tr bgcolor=\"#ffff99\"><th width=\"28%\">Свежий пар</th>"
                       "<th width=\"18%\">t0, °C</th><th width=\"18%\">Перегрев, К</th>"
                       "<th width=\"18%\">КПДi</th><th width=\"18%\">Yк.вд</th></tr></thead>");
    const auto row = [&](const QString& kind, const QString& t0, const QString& superheat,
                         const study::StudyResult& r, int v) {
        html += QStringLiteral("<tr><td>%1</td><td align=\"center\">%2</td><td align=\"center\">%3</td>"
                               "<td align=\"center\">%4</td><td align=\"center\">%5</td></tr>")
                    .arg(kind, t0, superheat, cell(r, 10, v), cell(r, 11, v));
    };
    const auto comma = [](double value, int decimals) {
        return QString::number(value, 'f', decimals).replace('.', ',');
    };
    row(QStringLiteral("сухой насыщенный"), comma(ts, 1), QStringLiteral("0"), dry.result, 1);
    for (int v = 1; v <= hot.request.Nvar; ++v)
        row(v == 1 ? QStringLiteral("перегретый") : QString(), comma(hot.result.X[v], 1),
            comma(hot.result.X[v] - ts, v == 1 ? 3 : 1), hot.result, v);
    return html + "</table>";
}

}  // namespace

QString tableHtml(const QString& id, const QString& caption) {
    if (id == "default") return resultTableHtml(runOnce({}, "table default"), 15, caption);
    if (id == "schemes") return bindValuesToUnits(schemesTableHtml(caption));
    if (id == "ranges") return bindValuesToUnits(rangesTableHtml(caption));
    if (id == "wetrules") return bindValuesToUnits(wetnessRulesTableHtml(caption));
    fail("no table " + id);
}

}  // namespace theory

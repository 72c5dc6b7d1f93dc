#include "StudyTables.h"

#include "TheoryLayout.h"
#include "TheoryRuns.h"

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
        bool hasIP, hasLP;
    };
    const Row rows[] = {
        {1, "Цикл Ренкина", 1.0, false, false},
        {2, "ЦВД + газовый ПП + ЦНД", 2.0, false, true},
        {3, "ЦВД + газовый ПП1 + ЦСД + газовый ПП2 + ЦНД", 2.0, true, true},
        {4, "ЦВД + С + ЦНД", 1.0, false, true},
        {5, "ЦВД + С1 + ЦСД + С2 + ЦНД", 1.0, true, true},
        {6, "ЦВД + С + паровой ПП + ЦНД", 1.0, false, true},
        {7, "ЦВД + С + паровой ПП1-2 + ЦНД", 1.0, false, true},
        {8, "ЦВД + паровой ПП + ЦНД", 1.0, false, true},
        {9, "ЦВД + С1 + паровой ПП1-2 + ЦСД + С2 + ЦНД", 1.0, true, true},
    };
    QString html = QStringLiteral(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                       "style=\"font-size: 9pt;\"><thead>") +
                   captionRow(caption, 8) +
                   QStringLiteral(
                       "<tr bgcolor=\"#ffff99\"><th width=\"5%\">№</th><th width=\"39%\">Схема</th>"
                       "<th width=\"10%\">КПДt, %</th><th width=\"10%\">КПДi, %</th>"
                       "<th width=\"9%\">Yк.вд</th><th width=\"9%\">Yк.сд</th>"
                       "<th width=\"9%\">Yк.нд</th><th width=\"9%\">КПДt цикла Ренкина, %</th>"
                       "</tr></thead>");
    const study::FieldTexts fields{{"P0", "6"},      {"T0", "400"},     {"Prasd", "1"},
                                   {"PrasdMin", "1"}, {"PrasdMax", "1"}, {"Prasd2", "0,2"},
                                   {"Pq", "3"},       {"Nvar", "2"},     {"P0min", "6"},
                                   {"P0max", "6"}};
    for (const Row& row : rows) {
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
                         row.hasIP ? cell(r, 12, 1) : none, row.hasLP ? cell(r, 13, 1) : none,
                         pct(r.KPDtR[1]));
    }
    return html + "</table>";
}

}  // namespace

QString tableHtml(const QString& id, const QString& caption) {
    if (id == "default") return resultTableHtml(runOnce({}, "table default"), 15, caption);
    if (id == "schemes") return schemesTableHtml(caption);
    fail("no table " + id);
}

}  // namespace theory

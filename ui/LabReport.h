// The lab report of a finished study as a PDF document (A4, Russian, fonts
// embedded): the title block, the inputs with the scheme's picture, the
// results table with the window's cell texts, the efficiency chart with the
// held curves, for the variant of highest KPDt its T-s diagram, state points
// and energy balance, and an empty "Выводы" section with ruled lines.
//
// The same document comes from the window's Report button and from the
// console program terba-report.
#pragma once

#include "EfficiencyChart.h"
#include "study/SelectionModel.h"
#include "study/Study.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace ui {

struct LabReportInput {
    QString student;
    QString group;
    QDate date;
    study::StudyRequest request;  // of a finished run
    study::StudyResult result;
    std::vector<EfficiencyChart::Held> held;
    // The code of the assignment the study was opened from, printed on the
    // title page; none for a study of the student's own.
    QString assignmentCode;
    // The machine-readable copy of the study's inputs the document carries
    // as the attachment study::kReportInputsFile; none: no attachment.
    QByteArray inputsData;
};

// The fields that the window enables for a scheme after choosing its fresh
// steam, the scheme and the argument, in that order.
std::vector<study::Field> fieldsUsed(int scheme, int argument, double freshSteam);

// The variant of highest KPDt among 1..Nvar; none when no KPDt was computed.
std::optional<int> bestVariant(const study::StudyRequest& request, const study::StudyResult& result);

// The document's bytes. Needs a QApplication: the charts are painted by the
// toolkit.
QByteArray labReportPdf(const LabReportInput& input, const QLocale& locale);

// Writes the document to `path` through the program's one safe file writer,
// so that a failed write leaves no half-written file. False with the user's
// line naming the file in `error` when it cannot.
bool writeLabReport(const QByteArray& pdf, const QString& path, QString* error);

}  // namespace ui

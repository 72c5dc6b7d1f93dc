// The lab report as one PDF document (A4, Russian, fonts embedded, charts as
// vectors): the title page, the aim of the work and the method, then every
// study of the session in order — the scheme with its symbols, the inputs,
// the results table, the charts of KPDt, KPDi and the exit wetness, the gain
// over the Rankine cycle, the variant of highest KPDt worked step by step
// with its T-s diagram, state points and energy balance, and the prompts of
// its conclusions — then the comparison of the studies, the conclusions,
// the references and the signature lines; "стр. k из n" at every page's foot.
//
// The same document comes from the window's Report button and from the
// console program terba-report.
#pragma once

#include "EfficiencyChart.h"
#include "ReportTexts.h"
#include "study/Study.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace ui {

// One finished run.
struct ReportStudy {
    study::StudyRequest request;
    study::StudyResult result;
    // What the run was made from, for the copy of the inputs the document
    // carries (study::kReportInputsFile), and the code of the assignment it
    // was opened from, printed on the title page; none: a study of the
    // student's own.
    std::optional<study::StudyInput> input;
    QString assignmentCode;
};

struct LabReportInput {
    QString student;
    QString group;
    QString teacher;  // empty: the institution's, if any
    QDate date;
    report::Institution institution = report::readInstitution({});  // the defaults
    std::vector<ReportStudy> studies;            // in the order they were added
    std::vector<EfficiencyChart::Held> held;     // the window's held curves, if any
};

// The document's bytes. Needs a QApplication: the cycle diagrams are laid
// out by the toolkit.
QByteArray labReportPdf(const LabReportInput& input, const QLocale& locale);

// Writes the document to `path` through the program's one safe file writer,
// so that a failed write leaves no half-written file. False with the user's
// line naming the file in `error` when it cannot.
bool writeLabReport(const QByteArray& pdf, const QString& path, QString* error);

}  // namespace ui

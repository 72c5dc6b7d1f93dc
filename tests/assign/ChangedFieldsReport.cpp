// A test fixture: the report the window writes when a student opens an
// assignment's code, changes fields before OK, and presses Report. The
// window composes it as here (TfmTERBA::BB_OkClick hands the run, its
// inputs and the code to the report session): the code it opened,
// and the copy of the inputs the run really took.
//   assign_changed_report OUT.pdf CODE STUDENT FIELD=TEXT...
#include "LabReport.h"

#include "study/Assignment.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: assign_changed_report OUT.pdf CODE STUDENT FIELD=TEXT...\n");
        return 64;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const study::Assignment a = study::decodeAssignment(argv[2]);
    study::StudyInput input = study::assignmentStudy(a);
    for (int i = 4; i < argc; ++i) {
        const std::string change = argv[i];
        const auto eq = change.find('=');
        input.fields[change.substr(0, eq)] = change.substr(eq + 1);
    }
    ui::LabReportInput report;
    report.student = QString::fromUtf8(argv[3]);
    report.group = QStringLiteral("ТЭ-41");
    report.date = QDate(2027, 1, 2);
    ui::ReportStudy one;
    const study::StudyOutcome outcome = study::runStudy(input, ".", one.result);
    if (outcome.rejection) return 2;
    one.request = outcome.request;
    one.input = input;
    one.assignmentCode = QString::fromStdString(study::encodeAssignment(a));
    report.studies.push_back(one);
    QString error;
    if (!ui::writeLabReport(ui::labReportPdf(report, QLocale::c()), QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}

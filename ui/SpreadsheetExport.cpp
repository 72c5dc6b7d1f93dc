/*
 * Saves the results of a run under a time-stamped name and opens the workbook for the user.
 * writeNewResultFile picks the folder and the free name; an empty path from it ends the export
 * with its error text.
 */
#include "SpreadsheetExport.h"

#include "Desktop.h"
#include "Messages.h"
#include "ResultsFolder.h"
#include "export/Workbook.h"
#include "study/WindowTexts.h"

#include <QDateTime>

#include <string>

namespace ui {

namespace {

const QString kSuffix = QStringLiteral(".xlsx");

// Local time to the second, so two exports within one second share a stem and differ by the " (2)"
// added later.
QString workbookStem() {
    return QString::fromUtf8(study::window::kResultsTitle) + QStringLiteral(" ") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

}  // namespace

void exportResultsToSpreadsheet(QWidget* parent, const study::StudyResult& result, int Nvar,
                                int ArgumentKind, int SchemeKind) {
    QString failure;
    // The lambda may capture by reference because it is called before writeNewResultFile returns.
    const QString path = writeNewResultFile(
        workbookStem(), kSuffix,
        [&](const std::string& draft) { exportx::writeWorkbook(draft, result, Nvar, ArgumentKind, SchemeKind); },
        &failure);
    if (path.isEmpty()) {
        showMessage(parent, failure, {}, MessageKind::Error);
        return;
    }

    openWrittenFile(parent, path, QStringLiteral("книгу"), QStringLiteral("Книга записана"));
    // A workbook outside the usual folder is looked for there first.
    if (const QString notice = elsewhereNotice(path); !notice.isEmpty())
        showMessage(parent, notice, {}, MessageKind::Information);
}

}  // namespace ui

#include "SpreadsheetExport.h"

#include "Desktop.h"
#include "Messages.h"
#include "ResultsFolder.h"
#include "export/SafeFile.h"
#include "export/Workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <exception>

namespace ui {

namespace {

const QString kSuffix = QStringLiteral(".xlsx");

QString workbookStem() {
    return QStringLiteral("Результаты расчета ") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

}  // namespace

void exportResultsToSpreadsheet(QWidget* parent, const study::StudyResult& result, int Nvar,
                                int ArgumentKind, int SchemeKind) {
    const QString stem = workbookStem();
    auto refuse = [parent](const QString& file, const QString& why) {
        showMessage(parent,
                    QString::fromStdString(exportx::writeFailureMessage(
                        QDir::toNativeSeparators(file).toStdString(), why.toStdString())),
                    {}, MessageKind::Error);
    };
    // tempPath() is empty when TMPDIR names a folder that does not exist; a
    // relative name would then land in the working directory.
    const QString folder = resultsFolder();
    if (folder.isEmpty()) {
        refuse(QDir(qEnvironmentVariable("TMPDIR")).filePath(stem + kSuffix),
               QStringLiteral("папка не найдена"));
        return;
    }
    // The workbook is written whole, by the one safe way to write, under a
    // hidden name of the same folder, and only then takes its own name,
    // which never replaces a file.
    QTemporaryFile draft(QDir(folder).filePath(QStringLiteral(".") + stem + QStringLiteral("-XXXXXX") + kSuffix));
    if (!draft.open()) {
        refuse(QDir(folder).filePath(stem + kSuffix), draft.errorString());
        return;
    }
    draft.close();
    // A workbook of the user's, readable as any document (the draft starts
    // private, and the writer keeps the permissions of the file it replaces).
    draft.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);

    try {
        exportx::writeWorkbook(QFile::encodeName(draft.fileName()).toStdString(), result, Nvar, ArgumentKind,
                               SchemeKind);
    } catch (const std::exception& e) {
        showMessage(parent, failureText(e), {}, MessageKind::Error);
        return;
    }
    QString why;
    const QString path = claimFreeName(draft.fileName(), folder, stem, kSuffix, &why);
    if (path.isEmpty()) {
        refuse(QDir(folder).filePath(stem + kSuffix), why);
        return;
    }
    draft.setAutoRemove(false);  // it is the workbook now

    if (!openWithDesktop(path)) {
        showMessage(parent,
                    QStringLiteral("Не найдена программа, которая открыла бы книгу. "
                                   "Книга записана в файл %1")
                        .arg(QDir::toNativeSeparators(path)),
                    {}, MessageKind::Information);
    }
}

}  // namespace ui

#include "SpreadsheetExport.h"

#include "Desktop.h"
#include "Messages.h"
#include "export/SafeFile.h"
#include "export/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <exception>

namespace ui {

void exportResultsToSpreadsheet(QWidget* parent, const study::StudyResult& result, int Nvar,
                                int ArgumentKind, int SchemeKind) {
    // The file is claimed under a fresh name first, so that no press ever
    // overwrites a workbook the user still has open from an earlier one.
    const QString name = QStringLiteral("Результаты расчета-XXXXXX.xlsx");
    auto refuse = [parent](const QString& file, const QString& why) {
        showMessage(parent,
                    QString::fromStdString(exportx::writeFailureMessage(
                        QDir::toNativeSeparators(file).toStdString(), why.toStdString())),
                    {}, MessageKind::Error);
    };
    // tempPath() is empty when TMPDIR names a folder that does not exist; a
    // relative name would then land in the working directory.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        refuse(QDir(qEnvironmentVariable("TMPDIR")).filePath(name),
               QStringLiteral("папка не найдена"));
        return;
    }
    const QString pattern = QDir(folder).filePath(name);
    QTemporaryFile claim(pattern);
    claim.setAutoRemove(false);
    if (!claim.open()) {
        refuse(pattern, claim.errorString());
        return;
    }
    const QString path = claim.fileName();
    claim.close();

    // The claimed name is the target of the one safe way to write: the
    // workbook is renamed over it once it is whole.
    try {
        exportx::writeWorkbook(QFile::encodeName(path).toStdString(), result, Nvar, ArgumentKind,
                               SchemeKind);
    } catch (const std::exception& e) {
        QFile::remove(path);
        showMessage(parent, failureText(e), {}, MessageKind::Error);
        return;
    }

    if (!openWithDesktop(path)) {
        showMessage(parent,
                    QStringLiteral("Не найдена программа, которая открыла бы книгу. "
                                   "Книга записана в файл %1")
                        .arg(QDir::toNativeSeparators(path)),
                    {}, MessageKind::Information);
    }
}

}  // namespace ui

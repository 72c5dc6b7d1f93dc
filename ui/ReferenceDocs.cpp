#include "ReferenceDocs.h"

#include "DataFiles.h"
#include "Desktop.h"
#include "Messages.h"
#include "ResultsFolder.h"
#include "ScreenFit.h"
#include "export/SafeFile.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString kTheoryStem = QStringLiteral("ТЕОРИЯ");
const QString kTheorySuffix = QStringLiteral(".pdf");
const QString kTheoryFile = kTheoryStem + kTheorySuffix;
const QString kHelpFile = QStringLiteral("TERBA_KPD.html");

// What marks a copy as the program's own, whichever release wrote it: the
// title and creator entries the document builder writes near its start.
QByteArray ownMarks(const QByteArray& pdf) {
    const qsizetype from = pdf.indexOf("/Title (");
    const qsizetype to = from < 0 ? -1 : pdf.indexOf("/Producer", from);
    if (from < 0 || to < 0 || to - from > 4096) return {};
    return pdf.mid(from, to - from);
}

bool isOwnCopy(const QString& path, const QByteArray& marks) {
    const QFileInfo info(path);
    if (marks.isEmpty() || info.isSymLink() || !info.isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(16384);
    return head.startsWith("%PDF-") && head.contains(marks);
}

// The first of ТЕОРИЯ.pdf, ТЕОРИЯ (2).pdf, … in `folder` that is free or
// the program's own copy; empty when there is no folder.
QString ownCopyOrFreeName(const QString& folder, const QByteArray& marks) {
    if (folder.isEmpty()) return {};
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? kTheoryFile
                                    : QStringLiteral("%1 (%2)%3").arg(kTheoryStem).arg(n).arg(kTheorySuffix);
        const QString path = QDir(folder).filePath(name);
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) return path;
        if (isOwnCopy(path, marks)) return path;
    }
    return {};
}

QPointer<QDialog>& helpWindow() {
    static QPointer<QDialog> window;
    return window;
}

QDialog* makeHelpWindow(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("HelpWindow"));
    dialog->setWindowTitle(QStringLiteral("Справка"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // 820 × 760 where the screen has the room; the text scrolls in less.
    new ScreenFit(dialog, QSize(820, 760));
    fitOnScreen(dialog, QSize(820, 760));
    auto* browser = new QTextBrowser(dialog);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    return dialog;
}

}  // namespace

void openTheoryDocument(QWidget* parent) {
    QFile resource(QStringLiteral(":/FILE1"));
    if (!resource.open(QIODevice::ReadOnly)) {
        showMessage(parent, QStringLiteral("Документ \"%1\" не встроен в программу").arg(kTheoryFile),
                    {}, MessageKind::Error);
        return;
    }
    const QByteArray bytes = resource.readAll();
    auto writeTo = [&bytes](const std::string& path) {
        exportx::writeFileSafely(path, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    };

    // The one safe way to write: a failed write leaves neither a half
    // document nor a lost old one. The program's own earlier copy is
    // replaced in place; any other file of that name is the student's and
    // is left alone, the document taking the next free name.
    QString path;
    QString failure;
    const QString own = ownCopyOrFreeName(resultsFolder(), ownMarks(bytes));
    if (!own.isEmpty() && QFileInfo::exists(own)) {
        try {
            writeTo(QFile::encodeName(QDir::toNativeSeparators(own)).toStdString());
            path = own;
        } catch (const exportx::FileWriteError& e) {
            failure = QString::fromUtf8(e.what());
        }
    } else {
        path = writeNewResultFile(kTheoryStem, kTheorySuffix, writeTo, &failure);
    }
    if (path.isEmpty()) {
        showMessage(parent, failure, {}, MessageKind::Error);
        return;
    }
    // The viewer runs on its own; only a desktop without any viewer for the
    // document is reported, so the student knows where the file is.
    openWrittenFile(parent, path, QStringLiteral("документ"), QStringLiteral("Документ записан"));
    if (const QString notice = elsewhereNotice(path); !notice.isEmpty())
        showMessage(parent, notice, {}, MessageKind::Information);
}

void showHelp(QWidget* parent, int topic) {
    const QString path = findDataFile(kHelpFile);
    if (!QFileInfo(path).isFile()) {
        showMessage(parent, QStringLiteral("Не найден файл справки \"%1\"").arg(kHelpFile), {},
                    MessageKind::Error);
        return;
    }
    QPointer<QDialog>& window = helpWindow();
    if (!window) window = makeHelpWindow(parent);
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setFragment(QStringLiteral("topic%1").arg(topic));
    browser->setSource(url);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace ui

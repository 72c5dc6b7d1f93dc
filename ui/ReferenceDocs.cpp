#include "ReferenceDocs.h"

#include "DataFiles.h"
#include "Desktop.h"
#include "Messages.h"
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

const QString kTheoryFile = QStringLiteral("ТЕОРИЯ.pdf");
const QString kHelpFile = QStringLiteral("TERBA_KPD.html");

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

    // The one safe way to write: a failed write leaves neither a half
    // document nor a lost old one, and a link named like the document is
    // replaced, never written through.
    const QString path = QDir::current().absoluteFilePath(kTheoryFile);
    try {
        exportx::writeFileSafely(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString(),
                                 {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    } catch (const exportx::FileWriteError& e) {
        showMessage(parent, QString::fromUtf8(e.what()), {}, MessageKind::Error);
        return;
    }
    // The viewer runs on its own; only a desktop without any viewer for the
    // document is reported, so the student knows where the file is.
    openWrittenFile(parent, path, QStringLiteral("документ"), QStringLiteral("Документ записан"));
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

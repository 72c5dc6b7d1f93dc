// The Excel button's work: a new workbook per press, handed to the desktop,
// with every failure reported in a message box that names the file.
#include "Desktop.h"
#include "Messages.h"
#include "SpreadsheetExport.h"
#include "TestLocaleQt.h"

#include <QApplication>
#include <QProcess>
#include <QTextStream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

struct Shown {
    QString title, text;
    ui::MessageKind kind;
};

study::StudyResult someResults() {
    study::StudyResult r;
    for (int v = 1; v <= 15; ++v) {
        r.P0[v] = 6 + (v - 1) / 7.0;
        r.T0[v] = 400;
        r.KPDt[v] = 0.35 + v / 1000.0;
        r.KPDi[v] = std::nullopt;
    }
    return r;
}

// Values too large for the column's digits are written in scientific form.
study::StudyResult resultsWithScientificCells() {
    study::StudyResult r = someResults();
    for (int v = 1; v <= 15; v += 3) r.T0[v] = 1.0e7 * v + 0.25;
    r.KPDt[2] = 123456.0;
    return r;
}

}  // namespace

class ExportButtonTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Each case gets a temporary folder of its own, through TMPDIR.
        oldTmp_ = qgetenv("TMPDIR");
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp_->path()));
        opened_.clear();
        shown_.clear();
        openerAnswer_ = true;
        ui::setDesktopOpener([this](const QUrl& url) {
            opened_.push_back(url);
            return openerAnswer_;
        });
        ui::setMessageHook([this](const QString& title, const QString& text, ui::MessageKind kind) {
            shown_.push_back({title, text, kind});
        });
    }

    void cleanup() {
        ui::setDesktopOpener({});
        ui::setMessageHook({});
        qputenv("TMPDIR", oldTmp_);
        tmp_.reset();
    }

    void eachPress_WritesANewWorkbookForTheOpener() {
        const study::StudyResult result = someResults();
        QPushButton excel(QStringLiteral("Excel"));
        QObject::connect(&excel, &QPushButton::clicked,
                         [&] { ui::exportResultsToSpreadsheet(&excel, result, 15, 1, 1); });
        excel.show();
        QTest::mouseClick(&excel, Qt::LeftButton);
        QTest::mouseClick(&excel, Qt::LeftButton);

        QCOMPARE(shown_.size(), std::size_t{0});
        QCOMPARE(opened_.size(), std::size_t{2});
        QVERIFY(opened_[0] != opened_[1]);
        for (const QUrl& url : opened_) {
            QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
            const QFileInfo info(url.toLocalFile());
            QCOMPARE(info.absolutePath(), QDir(tmp_->path()).absolutePath());
            QCOMPARE(info.suffix(), QStringLiteral("xlsx"));
            QFile f(info.absoluteFilePath());
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(info.absoluteFilePath()));
            QVERIFY(f.size() > 1000);
            QCOMPARE(f.read(4), QByteArray("PK\x03\x04", 4));
        }
        QCOMPARE(QDir(tmp_->path()).entryList(QDir::Files).size(), 2);
    }

    // The user is told where the workbook is, and the file stays.
    void noApplication_SaysWhereTheWorkbookIs() {
        openerAnswer_ = false;
        ui::exportResultsToSpreadsheet(nullptr, someResults(), 15, 2, 9);
        QCOMPARE(opened_.size(), std::size_t{1});
        QCOMPARE(shown_.size(), std::size_t{1});
        const QString path = opened_[0].toLocalFile();
        QVERIFY2(shown_[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(shown_[0].text));
        QVERIFY(QFileInfo::exists(path));
    }

    // A temporary folder that cannot take the file (missing, or a plain file
    // in its place): a message naming the file, nothing opened, nothing
    // written anywhere else.
    void unwritableFolder_NamesTheFile_data() {
        QTest::addColumn<bool>("plainFile");
        QTest::newRow("missing folder") << false;
        QTest::newRow("file in place of the folder") << true;
    }
    void unwritableFolder_NamesTheFile() {
        QFETCH(bool, plainFile);
        const QString folder = tmp_->filePath(QStringLiteral("not a folder"));
        if (plainFile) {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        qputenv("TMPDIR", QFile::encodeName(folder));
        const QStringList before = QDir::current().entryList(QDir::Files);
        ui::exportResultsToSpreadsheet(nullptr, someResults(), 15, 1, 1);
        QCOMPARE(opened_.size(), std::size_t{0});
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].kind, ui::MessageKind::Error);
        QVERIFY2(shown_[0].text.startsWith(QStringLiteral("Не удалось записать файл \"")),
                 qPrintable(shown_[0].text));
        QVERIFY2(shown_[0].text.contains(QDir::toNativeSeparators(folder) + QLatin1Char('/')),
                 qPrintable(shown_[0].text));
        QVERIFY2(shown_[0].text.contains(QStringLiteral(".xlsx")), qPrintable(shown_[0].text));
        QCOMPARE(QDir::current().entryList(QDir::Files), before);
        QCOMPARE(QDir(tmp_->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
                 plainFile ? 1 : 0);
    }

    // An export that fails after the name was claimed leaves no empty file
    // behind and opens nothing.
    void failedExport_LeavesNoFile() {
        ui::exportResultsToSpreadsheet(nullptr, someResults(), 26, 1, 1);
        QCOMPARE(opened_.size(), std::size_t{0});
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].kind, ui::MessageKind::Error);
        QCOMPARE(QDir(tmp_->path()).entryList(QDir::Files).size(), 0);
    }

    // Under the Russian locale the C library writes numbers with a comma;
    // the workbook must still hold numbers, equal to the window's cells,
    // with number formats, as a spreadsheet reads them back.
    void russianDesktop_WorkbookHoldsTheStudysNumbers_data() {
        QTest::addColumn<bool>("scientific");
        QTest::newRow("default study") << false;
        QTest::newRow("scientific cells") << true;
    }
    void russianDesktop_WorkbookHoldsTheStudysNumbers() {
        QFETCH(bool, scientific);
        const study::StudyResult result = scientific ? resultsWithScientificCells() : someResults();
        ui::exportResultsToSpreadsheet(nullptr, result, 15, 1, 1);
        QCOMPARE(shown_.size(), std::size_t{0});
        QCOMPARE(opened_.size(), std::size_t{1});

        const QString cells = tmp_->filePath(QStringLiteral("cells.tsv"));
        QFile tsv(cells);
        QVERIFY(tsv.open(QIODevice::WriteOnly));
        QTextStream out(&tsv);
        out << "1\t1\t15\n";
        bool sawScientific = false;
        for (int v = 1; v <= 15; ++v) {
            for (int column = 1; column <= study::kResultColumns; ++column) {
                const std::string text = study::cellText(result, column, v, ".");
                sawScientific = sawScientific || text.find('E') != std::string::npos;
                out << (column > 1 ? "\t" : "") << QString::fromStdString(text);
            }
            out << "\n";
        }
        out.flush();
        tsv.close();
        QCOMPARE(sawScientific, scientific);

        QProcess check;
        check.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(TERBA_CHECK_WORKBOOK), opened_[0].toLocalFile(), cells});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 check.readAllStandardError().constData());
    }

private:
    std::unique_ptr<QTemporaryDir> tmp_;
    QByteArray oldTmp_;
    std::vector<QUrl> opened_;
    std::vector<Shown> shown_;
    bool openerAnswer_ = true;
};

// The process keeps the locale the application object set from the
// environment, numbers included: the workbook writer must not depend on the
// program having set them back.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!testsupport::localeAsAsked()) return 1;
    ExportButtonTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ExportButtonTest.moc"

// The Excel button's work: a new workbook per press in the user's documents
// folder, handed to the desktop, with every failure reported in a message box
// that names the file.
#include "Desktop.h"
#include "Messages.h"
#include "ResultsFolder.h"
#include "SpreadsheetExport.h"
#include "TestLocaleQt.h"

#include <QApplication>
#include <QProcess>
#include <QTextStream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <thread>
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
        // Each case gets a home, a settings folder and a temporary folder of
        // its own.
        saved_.clear();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) saved_.push_back({name, qgetenv(name)});
        // The data folder, the results' first fallback, is the home's own.
        qunsetenv("XDG_DATA_HOME");
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        for (const char* sub : {"home", "config", "tmp"}) QVERIFY(QDir(tmp_->path()).mkdir(QString::fromLatin1(sub)));
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_->filePath(QStringLiteral("config"))));
        qputenv("TMPDIR", QFile::encodeName(temp()));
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
        for (const auto& [name, value] : saved_)
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
        tmp_.reset();
    }

    // Two presses in a row: two workbooks under the dated name in
    // Documents/TERBA, the second never in place of the first, and no draft
    // left beside them.
    void eachPress_WritesANewWorkbookInTheDocumentsFolder() {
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
        const QRegularExpression name(QStringLiteral(
            "^Результаты расчета \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(2\\))?\\.xlsx$"));
        for (const QUrl& url : opened_) {
            QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
            const QFileInfo info(url.toLocalFile());
            QCOMPARE(info.absolutePath(), documents());
            QVERIFY2(name.match(info.fileName()).hasMatch(), qPrintable(info.fileName()));
            QFile f(info.absoluteFilePath());
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(info.absoluteFilePath()));
            QVERIFY(f.size() > 1000);
            QCOMPARE(f.read(4), QByteArray("PK\x03\x04", 4));
            QVERIFY(info.permissions().testFlag(QFileDevice::ReadOther));
        }
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QCOMPARE(QDir(temp()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // A taken name gets " (2)", " (3)", …; the files already there keep
    // their bytes.
    void takenName_GetsTheNextNumber() {
        const QString folder = tmp_->filePath(QStringLiteral("tmp"));
        const QString stem = QStringLiteral("Результаты расчета 2026-01-02 03-04-05");
        for (const QString& taken : {stem + QStringLiteral(".xlsx"), stem + QStringLiteral(" (2).xlsx")})
            QVERIFY(writeFile(QDir(folder).filePath(taken), taken.toUtf8()));
        const QString draft = QDir(folder).filePath(QStringLiteral(".draft"));
        QVERIFY(writeFile(draft, "new"));
        QString why;
        const QString path = ui::claimFreeName(draft, folder, stem, QStringLiteral(".xlsx"), &why);
        QCOMPARE(path, QDir(folder).filePath(stem + QStringLiteral(" (3).xlsx")));
        QCOMPARE(readFile(path), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(draft));
        for (const QString& taken : {stem + QStringLiteral(".xlsx"), stem + QStringLiteral(" (2).xlsx")})
            QCOMPARE(readFile(QDir(folder).filePath(taken)), taken.toUtf8());
    }

    // Many savers claiming one name at the same moment: each gets a name of
    // its own and every file keeps the bytes its saver wrote.
    void simultaneousClaims_NeverShareAName() {
        const QString folder = tmp_->filePath(QStringLiteral("tmp"));
        constexpr int kSavers = 12;
        std::vector<QString> drafts, claimed(kSavers);
        for (int i = 0; i < kSavers; ++i) {
            drafts.push_back(QDir(folder).filePath(QStringLiteral(".draft%1").arg(i)));
            QVERIFY(writeFile(drafts.back(), QByteArray::number(i)));
        }
        std::vector<std::thread> savers;
        for (int i = 0; i < kSavers; ++i)
            savers.emplace_back([&, i] {
                claimed[static_cast<std::size_t>(i)] =
                    ui::claimFreeName(drafts[static_cast<std::size_t>(i)], folder, QStringLiteral("same"),
                                      QStringLiteral(".xlsx"), nullptr);
            });
        for (std::thread& t : savers) t.join();
        QSet<QString> names;
        for (int i = 0; i < kSavers; ++i) {
            const QString& path = claimed[static_cast<std::size_t>(i)];
            QVERIFY2(!path.isEmpty(), qPrintable(drafts[static_cast<std::size_t>(i)]));
            names.insert(path);
            QCOMPARE(readFile(path), QByteArray::number(i));
        }
        QCOMPARE(names.size(), kSavers);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), kSavers);
    }

    // The user is told where the workbook is, and the file stays.
    void noApplication_SaysWhereTheWorkbookIs() {
        openerAnswer_ = false;
        ui::exportResultsToSpreadsheet(nullptr, someResults(), 15, 2, 9);
        QCOMPARE(opened_.size(), std::size_t{1});
        QCOMPARE(shown_.size(), std::size_t{1});
        const QString path = opened_[0].toLocalFile();
        // The same form as the report's box: the path in quotes, an information icon.
        QCOMPARE(shown_[0].text, QStringLiteral("Не найдена программа, которая открыла бы книгу. "
                                                "Книга записана в файл \"%1\"")
                                     .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(shown_[0].kind, ui::MessageKind::Information);
        QVERIFY(QFileInfo::exists(path));
    }

    // A documents folder that cannot take the workbook (a plain file where
    // it should be): the workbook goes to the program's data folder, which
    // outlives a restart, and the user is told where it is.
    void documentsNotWritable_FallsBackToTheDataFolderAndSaysSo() {
        QVERIFY(writeFile(QDir(home()).filePath(QStringLiteral("Documents")), "not a folder"));
        ui::exportResultsToSpreadsheet(nullptr, someResults(), 15, 1, 1);
        QCOMPARE(opened_.size(), std::size_t{1});
        const QString path = opened_[0].toLocalFile();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(home()).absoluteFilePath(QStringLiteral(".local/share/terba")));
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].text, QStringLiteral("Файл записан в \"%1\", потому что в папку \"%2\" записать нельзя.")
                                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(documents())));
    }

    // No folder can take the file (a home that is a plain file, so neither
    // documents nor data folder nor the home itself; the temporary one
    // missing, or a plain file in its place): a message naming the file,
    // nothing opened, nothing written anywhere else.
    void unwritableFolders_NameTheFile_data() {
        QTest::addColumn<bool>("plainFile");
        QTest::newRow("missing folder") << false;
        QTest::newRow("file in place of the folder") << true;
    }
    void unwritableFolders_NameTheFile() {
        QFETCH(bool, plainFile);
        QVERIFY(QDir(home()).removeRecursively());
        QVERIFY(writeFile(home(), "not a folder"));
        const QString folder = tmp_->filePath(QStringLiteral("not a folder"));
        if (plainFile) QVERIFY(writeFile(folder, ""));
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
        QCOMPARE(QDir(temp()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // An export that fails after the draft was made leaves no file behind,
    // not even the draft, and opens nothing.
    void failedExport_LeavesNoFile() {
        ui::exportResultsToSpreadsheet(nullptr, someResults(), 26, 1, 1);
        QCOMPARE(opened_.size(), std::size_t{0});
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].kind, ui::MessageKind::Error);
        QCOMPARE(QDir(documents()).entryList(QDir::Files | QDir::Hidden).size(), 0);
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
    QString home() const { return tmp_->filePath(QStringLiteral("home")); }
    QString temp() const { return tmp_->filePath(QStringLiteral("tmp")); }
    QString documents() const { return QDir(home()).absoluteFilePath(QStringLiteral("Documents/TERBA")); }
    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    std::unique_ptr<QTemporaryDir> tmp_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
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

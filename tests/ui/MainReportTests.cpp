// The Report button of the main window: enabled exactly when Excel is, asks
// for the names at the first report of each window session (prefilled with
// the last ones), writes a new PDF of the session's studies into the results
// folder (TERBA in the documents folder, else the temporary folder) under the
// moment's name and opens it, and says so when it cannot; "В отчёт" adds
// the shown run to the session's report, "Имена в отчёте…" changes the names.
#include "Desktop.h"
#include "Messages.h"
#include "ReportButton.h"
#include "ResultsFolder.h"
#include "TfmTERBA.h"
#include "export/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ReportButton : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // A home of its own: the documents folder and the settings are the test's.
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        oldData_ = qgetenv("XDG_DATA_HOME");
        oldTmp_ = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(home_.path()).mkdir(QStringLiteral("tmp")));
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("TMPDIR", QFile::encodeName(temp()));
        // The data folder, the results' first fallback, is the home's own.
        qunsetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral(".config"))));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.filePath(QStringLiteral(".config")));
        ui::setMessageHook([this](const QString&, const QString& text, ui::MessageKind) { messages << text; });
        ui::setStudentAsker([this](QWidget*, const ui::Student& remembered) {
            ++asked;
            offered.push_back(remembered);
            return answer;
        });
        ui::setDesktopOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return viewerPresent;
        });
        w = std::make_unique<TfmTERBA>();
        messages.clear();  // the scheme picture, which this test does not deliver
    }
    void TearDown() override {
        w.reset();
        ui::setMessageHook({});
        ui::setStudentAsker({});
        ui::setDesktopOpener({});
        qputenv("HOME", oldHome_);
        if (oldConfig_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig_);
        if (oldData_.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", oldData_);
        if (oldTmp_.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", oldTmp_);
    }

    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString folder() const {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("TERBA"));
    }
    QString temp() const { return home_.filePath(QStringLiteral("tmp")); }
    static QStringList filesIn(const QString& dir) {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList reports() const { return filesIn(folder()); }
    QAction* action(const char* name) const { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    // The text of report `file` of the results folder, as poppler reads it.
    QString reportText(const QString& file) const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QDir(folder()).filePath(file), QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // The reports of the folder in the order they were written.
    QStringList reportsInOrder() const {
        return QDir(folder()).entryList(QDir::Files, QDir::Time | QDir::Reversed);
    }

    QTemporaryDir home_;
    QByteArray oldHome_, oldConfig_, oldData_, oldTmp_;
    std::unique_ptr<TfmTERBA> w;
    QStringList messages, opened;
    int asked = 0;
    std::vector<ui::Student> offered;  // what each question was prefilled with
    std::optional<ui::Student> answer =
        ui::Student{QStringLiteral("Сидорова А. В."), QStringLiteral("ТЭ-11"), QStringLiteral("Орлов П. С.")};
    bool viewerPresent = true;
};

TEST_F(ReportButton, StandsBetweenExcelAndHelpAndIsEnabledExactlyWhenExcelIs) {
    EXPECT_EQ(button("BtReport")->text(), QStringLiteral("Report"));
    EXPECT_LT(button("BtExcel")->x(), button("BtReport")->x());
    EXPECT_LT(button("BtReport")->x(), button("BitHELP")->x());
    // After Line the test asks only that both buttons agree, whatever their state.
    const auto same = [&] { return button("BtReport")->isEnabled() == button("BtExcel")->isEnabled(); };
    EXPECT_FALSE(button("BtReport")->isEnabled());
    click("BB_Ok");
    EXPECT_TRUE(button("BtReport")->isEnabled());
    EXPECT_TRUE(same());
    click("BtLine");
    EXPECT_TRUE(same());
    click("Bt_Clear");
    EXPECT_FALSE(button("BtReport")->isEnabled());
    EXPECT_TRUE(same());
}

TEST_F(ReportButton, AsksOnceThenWritesANewReportEachTimeAndOpensIt) {
    click("BB_Ok");
    click("BtReport");
    click("BtReport");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const QStringList files = reports();
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    // The " (2)" is optional because the two clicks may or may not fall within the same second.
    const QRegularExpression name(QStringLiteral("^Отчет \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(2\\))?\\.pdf$"));
    for (const QString& f : files) {
        EXPECT_TRUE(name.match(f).hasMatch()) << f.toStdString();
        QFile pdf(QDir(folder()).filePath(f));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        // A floor on the size, so that a file with little more than a PDF header does not pass.
        EXPECT_GT(pdf.size(), 20000);
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    for (const QString& path : opened) EXPECT_TRUE(files.contains(QFileInfo(path).fileName())) << path.toStdString();
    // Opened by the same organisation and application name, and so read from the test's own
    // settings folder: the answer has to be stored as well as used.
    QSettings s(QStringLiteral("TERBA"), QStringLiteral("TERBA"));
    EXPECT_EQ(s.value(QStringLiteral("report/student")).toString(), QStringLiteral("Сидорова А. В."));
}

// A shared lab login: the next window session asks again, offering the
// names of the last report, and its report carries the names given now.
TEST_F(ReportButton, EachWindowSessionAsksAgainWithTheLastNamesFilledIn) {
    click("BB_Ok");
    click("BtReport");
    ASSERT_EQ(asked, 1);
    w = std::make_unique<TfmTERBA>();
    answer = ui::Student{QStringLiteral("Кузнецов Николай Андреевич"), QStringLiteral("ТЭ-12"), QString()};
    click("BB_Ok");
    click("BtReport");
    ASSERT_EQ(asked, 2);
    EXPECT_EQ(offered[1].name, QStringLiteral("Сидорова А. В."));
    EXPECT_EQ(offered[1].group, QStringLiteral("ТЭ-11"));
    EXPECT_EQ(offered[1].teacher, QStringLiteral("Орлов П. С."));
    const QStringList files = reportsInOrder();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(reportText(files[0]).contains(QStringLiteral("Выполнил: студент Сидорова А. В.")));
    const QString second = reportText(files[1]);
    EXPECT_TRUE(second.contains(QStringLiteral("Выполнил: студент Кузнецов Николай Андреевич"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("Сидорова")));
}

TEST_F(ReportButton, NamesChangedThroughTheMenuGoOnTheNextReport) {
    click("BB_Ok");
    click("BtReport");
    answer = ui::Student{QStringLiteral("Иванов Иван Иванович"), QStringLiteral("ТЭ-31"), QStringLiteral("Орлов П. С.")};
    ASSERT_NE(action("ActReportNames"), nullptr);
    EXPECT_TRUE(action("ActReportNames")->isEnabled());
    // Offered by the Report button's own menu as well.
    EXPECT_EQ(button("BtReport")->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(button("BtReport")->actions().contains(action("ActReportNames")));
    action("ActReportNames")->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(offered[1].name, QStringLiteral("Сидорова А. В."));  // the current names, to edit
    click("BtReport");
    EXPECT_EQ(asked, 2);  // not asked again
    const QStringList files = reportsInOrder();
    ASSERT_EQ(files.size(), 2);
    const QString second = reportText(files[1]);
    EXPECT_TRUE(second.contains(QStringLiteral("Выполнил: студент Иванов Иван Иванович"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Группа: ТЭ-31")));
    EXPECT_TRUE(second.contains(QStringLiteral("Проверил: Орлов П. С.")));
}

// "В отчёт" collects the runs of the session in order; Report writes them
// all, with the shown run last when it was not added.
TEST_F(ReportButton, AddedRunsMakeOneReportInTheirOrder) {
    QPushButton* add = button("BtAddReport");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("В отчёт"));
    EXPECT_LT(button("BtExcel")->x(), add->x());
    EXPECT_LT(add->x(), button("BtReport")->x());
    EXPECT_FALSE(add->isEnabled());
    click("BB_Ok");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(action("ActAddToReport")->isEnabled());
    click("BtAddReport");
    EXPECT_FALSE(add->isEnabled());  // the same run only once
    click("Bt_Clear");
    w->findChild<QRadioButton*>(QStringLiteral("RB_C"))->click();
    click("BB_Ok");
    action("ActAddToReport")->trigger();  // as the table's menu does
    click("Bt_Clear");
    w->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
    click("BB_Ok");
    click("BtReport");
    // After Clear the added studies are still there to be written.
    click("Bt_Clear");
    EXPECT_TRUE(button("BtReport")->isEnabled());
    EXPECT_FALSE(button("BtExcel")->isEnabled());
    click("BtReport");
    const QStringList both = reportsInOrder();
    ASSERT_EQ(both.size(), 2);
    const QString afterClear = reportText(both[1]);
    EXPECT_TRUE(afterClear.contains(QStringLiteral("Исследование 2: схема 4, аргумент Pр")));
    EXPECT_LT(afterClear.indexOf(QStringLiteral("Исследование 3")), 0);  // the cleared run was not added
    const QStringList files{both[0]};
    const QString text = reportText(files[0]);
    const qsizetype first = text.indexOf(QStringLiteral("Исследование 1: схема 1, аргумент Po"));
    const qsizetype second = text.indexOf(QStringLiteral("Исследование 2: схема 4, аргумент Pр"));
    const qsizetype third = text.indexOf(QStringLiteral("Исследование 3: схема 9, аргумент Pр"));
    EXPECT_GE(first, 0) << text.toStdString();
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    EXPECT_LT(text.indexOf(QStringLiteral("Исследование 4")), 0);
}

TEST_F(ReportButton, CancelWritesNothingAndAsksAgainNextTime) {
    answer.reset();
    click("BB_Ok");
    click("BtReport");
    click("BtReport");
    // Two clicks, two questions: a cancel must not be remembered as an answer.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportButton, NoViewerIsToldNamingTheFile) {
    viewerPresent = false;
    click("BB_Ok");
    click("BtReport");
    ASSERT_EQ(reports().size(), 1);
    ASSERT_EQ(messages.size(), 1);
    // The same form as the workbook's box.
    EXPECT_EQ(messages[0], QStringLiteral("Не найдена программа, которая открыла бы отчет. "
                                          "Отчет записан в файл \"%1\"")
                               .arg(QDir::toNativeSeparators(QDir(folder()).filePath(reports()[0]))))
        << messages[0].toStdString();
}

// A file where the documents folder's TERBA should be: the report goes to
// the program's data folder, as the workbook does, the user is told so, and
// the file is left alone.
TEST_F(ReportButton, FolderThatCannotBeMadeSendsTheReportToTheDataFolder) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("mine");
    blocker.close();
    click("BB_Ok");
    click("BtReport");
    const QString data = home_.filePath(QStringLiteral(".local/share/terba"));
    const QStringList files = filesIn(data);
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Отчет "))) << files[0].toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QDir(data).filePath(files[0]));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Файл записан в \"") + QDir::toNativeSeparators(opened[0])))
        << messages[0].toStdString();
    EXPECT_TRUE(filesIn(temp()).isEmpty());
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("mine"));
}

// No folder can take the report (a home that is a plain file, and no
// temporary folder): one message in the form of every failed write, naming
// the file it would have been; nothing opened or left.
TEST_F(ReportButton, NoFolderThatTakesItIsToldNamingTheFileAndNothingIsLeft) {
    const QString plainHome = home_.filePath(QStringLiteral("plain home"));
    QFile blocker(plainHome);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("HOME", QFile::encodeName(plainHome));
    const QString notAFolder = home_.filePath(QStringLiteral("not a folder"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    click("BB_Ok");
    click("BtReport");
    ASSERT_EQ(messages.size(), 1);
    const QRegularExpression form(QStringLiteral("^Не удалось записать файл \"") +
                                  QRegularExpression::escape(QDir::toNativeSeparators(notAFolder)) +
                                  QStringLiteral("/Отчет [^\"]*\\.pdf\": .+$"));
    EXPECT_TRUE(form.match(messages[0]).hasMatch()) << messages[0].toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFileInfo(plainHome).isFile());
    EXPECT_TRUE(filesIn(temp()).isEmpty());
}

// Two reports of the same second: the second takes " (2)" and the first
// keeps its bytes; no draft is left beside them.
TEST_F(ReportButton, TakenNamesGetANumberAndAreNeverReplaced) {
    // A fixed name instead of the clock's makes the clash certain.
    const QString stem = QStringLiteral("Отчет 2026-12-21 01-02-03");
    // Makes a writer for the given bytes. The writer receives the path of a draft, not the final
    // name, and keeps only the pointer, which is enough for string literals.
    const auto writing = [](const char* bytes) {
        return [bytes](const std::string& draft) { exportx::writeFileSafely(draft, bytes); };
    };
    QString failure;
    const QString first = ui::writeNewResultFile(stem, QStringLiteral(".pdf"), writing("kept"), &failure);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Отчет 2026-12-21 01-02-03.pdf")) << failure.toStdString();
    const QString second = ui::writeNewResultFile(stem, QStringLiteral(".pdf"), writing("new"), &failure);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Отчет 2026-12-21 01-02-03 (2).pdf"))
        << failure.toStdString();
    // Both lists are sorted alike because creation order is not name order: a space sorts before a
    // full stop, so the " (2)" name can come first. Equal lists also rule out a leftover draft.
    QStringList both{QFileInfo(first).fileName(), QFileInfo(second).fileName()}, found = reports();
    both.sort();
    found.sort();
    EXPECT_EQ(found, both);
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

}  // namespace

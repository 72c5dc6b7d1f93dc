// The Report button of the main window: enabled exactly when Excel is, asks
// for the student once, writes a new PDF into the documents folder's TERBA
// folder under the moment's name and opens it, and says so when it cannot.
#include "Desktop.h"
#include "Messages.h"
#include "ReportButton.h"
#include "TfmTERBA.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ReportButton : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // A home of its own: the documents folder and the settings are the test's.
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral(".config"))));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.filePath(QStringLiteral(".config")));
        ui::setMessageHook([this](const QString&, const QString& text, ui::MessageKind) { messages << text; });
        ui::setStudentAsker([this](QWidget*, const ui::Student&) {
            ++asked;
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
    }

    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QStringList reports() const {
        return QDir(ui::reportFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir home_;
    QByteArray oldHome_, oldConfig_;
    std::unique_ptr<TfmTERBA> w;
    QStringList messages, opened;
    int asked = 0;
    std::optional<ui::Student> answer = ui::Student{QStringLiteral("Сидорова А. В."), QStringLiteral("ТЭ-11")};
    bool viewerPresent = true;
};

TEST_F(ReportButton, StandsBetweenExcelAndHelpAndIsEnabledExactlyWhenExcelIs) {
    EXPECT_EQ(button("BtReport")->text(), QStringLiteral("Report"));
    EXPECT_LT(button("BtExcel")->x(), button("BtReport")->x());
    EXPECT_LT(button("BtReport")->x(), button("BitHELP")->x());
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
    const QRegularExpression name(QStringLiteral("^Отчет \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(2\\))?\\.pdf$"));
    for (const QString& f : files) {
        EXPECT_TRUE(name.match(f).hasMatch()) << f.toStdString();
        QFile pdf(QDir(ui::reportFolder()).filePath(f));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        EXPECT_GT(pdf.size(), 20000);
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    for (const QString& path : opened) EXPECT_TRUE(files.contains(QFileInfo(path).fileName())) << path.toStdString();
    QSettings s(QStringLiteral("TERBA"), QStringLiteral("TERBA"));
    EXPECT_EQ(s.value(QStringLiteral("report/student")).toString(), QStringLiteral("Сидорова А. В."));
}

TEST_F(ReportButton, CancelWritesNothingAndAsksAgainNextTime) {
    answer.reset();
    click("BB_Ok");
    click("BtReport");
    click("BtReport");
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
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(QDir(ui::reportFolder()).filePath(reports()[0]))))
        << messages[0].toStdString();
}

TEST_F(ReportButton, FolderThatCannotBeMadeIsToldAndNothingIsLeft) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile blocker(ui::reportFolder());  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click("BB_Ok");
    click("BtReport");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(ui::reportFolder()))) << messages[0].toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QDir(documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("TERBA")});
}

TEST(ReportFile, TakenNamesGetANumberAndAreNeverReplaced) {
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 21), QTime(1, 2, 3));
    QString error;
    const QString first = ui::claimNewFile(dir.path(), QStringLiteral("Отчет"), now, &error);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Отчет 2026-12-21 01-02-03.pdf"));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    const QString second = ui::claimNewFile(dir.path(), QStringLiteral("Отчет"), now, &error);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Отчет 2026-12-21 01-02-03 (2).pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

}  // namespace

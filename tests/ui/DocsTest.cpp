// The reference documents of the main window: Help writes out the built-in
// theory document and hands it to the desktop, F1 shows the help window, and
// the build stages the data files beside the program.
#include "ProcessLocale.h"
#include "TestLocaleQt.h"
#include "ReferenceDocs.h"

#include "Desktop.h"
#include "Messages.h"
#include "data/theory/TheoryDocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QRegularExpression>
#include <QUrl>

#include "cycles/CycleMessages.h"
#include "properties/Mirtel.h"
#include "study/Study.h"
#include "cycles/Schemes.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kTheory = QStringLiteral("ТЕОРИЯ.pdf");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

struct Box {
    QString title, text;
};

// Runs in a working directory of its own, with the message boxes and the
// desktop opener replaced by recorders.
class ReferenceDocsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(tmp_.path()));
        // Help writes into the documents folder of a home of the test's own.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) saved_.push_back({name, qgetenv(name)});
        // The data folder, the results' first fallback, is the home's own.
        qunsetenv("XDG_DATA_HOME");
        ASSERT_TRUE(QDir(tmp_.path()).mkpath(QStringLiteral("home/tmp")));
        qputenv("HOME", QFile::encodeName(tmp_.filePath(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.filePath(QStringLiteral("home/config"))));
        qputenv("TMPDIR", QFile::encodeName(tmp_.filePath(QStringLiteral("home/tmp"))));
        previousHook_ = ui::setMessageHook([this](const QString& title, const QString& text,
                                                  ui::MessageKind) { boxes_.push_back({title, text}); });
        previousOpener_ = ui::setDesktopOpener([this](const QUrl& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        ui::setMessageHook(previousHook_);
        ui::setDesktopOpener(previousOpener_);
        QDir::setCurrent(previousDir_);
        for (const auto& [name, value] : saved_)
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
    }

    QString results() const { return tmp_.filePath(QStringLiteral("home/Documents/TERBA")); }
    QString inResults(const QString& name) const { return QDir(results()).filePath(name); }

    QTemporaryDir tmp_;
    QString previousDir_;
    ui::MessageHook previousHook_;
    ui::DesktopOpener previousOpener_;
    std::vector<Box> boxes_;
    std::vector<QUrl> opened_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(ReferenceDocsTest, Help_WritesTheBuiltInDocumentIntoTheResultsFolder_NotTheWorkingOne) {
    const QByteArray resource = readAll(QStringLiteral(":/FILE1"));
    const QByteArray built = readAll(QStringLiteral(TERBA_THEORY_PDF_FILE));
    ASSERT_FALSE(built.isEmpty()) << "the build left no theory document";
    ASSERT_EQ(resource, built) << "resource FILE1 is not the built document";
    ASSERT_TRUE(resource.startsWith("%PDF-"));

    for (int press = 1; press <= 2; ++press) {
        ui::openTheoryDocument(nullptr);
        EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
        EXPECT_EQ(readAll(inResults(kTheory)), resource) << "press " << press;
        ASSERT_EQ(opened_.size(), std::size_t(press));
        EXPECT_EQ(opened_.back(), QUrl::fromLocalFile(inResults(kTheory)));
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(tmp_.path()).filePath(kTheory))) << "written into the working folder";
    EXPECT_EQ(QDir(results()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a second copy or a draft";
}

// The program's own copy is replaced, that of an earlier release too (the
// same title and creator, other pages); a file of the student's is never
// touched, and the document takes the next free name beside it.
TEST_F(ReferenceDocsTest, Help_ReplacesOnlyItsOwnEarlierCopy) {
    const QByteArray resource = readAll(QStringLiteral(":/FILE1"));
    ASSERT_TRUE(QDir().mkpath(results()));
    const QByteArray earlierRelease = resource.left(resource.indexOf("/Producer") + 200) + "older pages\n";
    const QByteArray students = QByteArray("%PDF-1.4\nthe student's own notes\n").repeated(40);
    struct Case {
        const char* what;
        QByteArray before;
        bool replaced;
    };
    const Case cases[] = {{"the same document, edited at its end", resource.left(resource.size() / 2), true},
                          {"an earlier release's document", earlierRelease, true},
                          {"a PDF of the student's", students, false},
                          {"a text of the student's", "edited by the student\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(results()).entryList(QDir::Files)) QFile::remove(inResults(name));
        boxes_.clear();
        opened_.clear();
        ASSERT_TRUE(writeAll(inResults(kTheory), c.before));
        ui::openTheoryDocument(nullptr);
        EXPECT_TRUE(boxes_.empty());
        const QString written = inResults(c.replaced ? kTheory : QStringLiteral("ТЕОРИЯ (2).pdf"));
        EXPECT_EQ(readAll(written), resource);
        if (!c.replaced) {
            EXPECT_EQ(readAll(inResults(kTheory)), c.before);
        }
        ASSERT_EQ(opened_.size(), 1u);
        EXPECT_EQ(opened_[0], QUrl::fromLocalFile(written));
        EXPECT_EQ(QDir(results()).entryList(QDir::Files | QDir::Hidden).size(), c.replaced ? 1 : 2);
        // A press more finds its own copy under the new name and writes no third.
        ui::openTheoryDocument(nullptr);
        EXPECT_EQ(QDir(results()).entryList(QDir::Files | QDir::Hidden).size(), c.replaced ? 1 : 2);
    }
}

TEST_F(ReferenceDocsTest, ConsoleCopy_HoldsTheSameBytesAsTheResource) {
    const std::span<const unsigned char> bytes = theory::pdfBytes();
    const QByteArray console(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    EXPECT_EQ(console, readAll(QStringLiteral(":/FILE1")));
}

TEST_F(ReferenceDocsTest, Help_FileCannotBeWritten_ShowsMessageNamingItAndOpensNothing) {
    // Root may write anywhere it has permission bits for: a home and a
    // temporary folder in a file system that takes no files.
    qputenv("HOME", "/proc");
    qputenv("TMPDIR", "/proc");
    ui::openTheoryDocument(nullptr);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("Не удалось записать файл \"")))
        << boxes_[0].text.toStdString();
    EXPECT_TRUE(boxes_[0].text.contains(kTheory)) << boxes_[0].text.toStdString();
    EXPECT_TRUE(opened_.empty());
}

// A link or a folder named like the document is no copy of the program's:
// the document takes the next name, and the file a link names is not
// touched.
TEST_F(ReferenceDocsTest, Help_LinkOrFolderNamedLikeTheDocument_IsLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(results()));
    const QString victim = QDir(tmp_.path()).absoluteFilePath(QStringLiteral("someone else's file"));
    ASSERT_TRUE(writeAll(victim, "not to be overwritten"));
    ASSERT_TRUE(QFile::link(victim, inResults(kTheory)));
    ASSERT_TRUE(QDir(results()).mkdir(QStringLiteral("ТЕОРИЯ (2).pdf")));
    ui::openTheoryDocument(nullptr);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(QFileInfo(inResults(kTheory)).isSymLink());
    EXPECT_EQ(readAll(victim), QByteArray("not to be overwritten"));
    EXPECT_EQ(readAll(inResults(QStringLiteral("ТЕОРИЯ (3).pdf"))), readAll(QStringLiteral(":/FILE1")));
}

QTextBrowser* helpBrowser() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible())
            return w->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    return nullptr;
}

int visibleHelpWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible()) ++n;
    return n;
}

TEST_F(ReferenceDocsTest, F1_OpensTheHelpWindowAtTopic1_AndTopicsScrollToTheirPlace) {
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(TERBA_DATA_STAGE)));
    ui::showHelp(nullptr, 1);
    QTextBrowser* browser = helpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("topic1"));
    EXPECT_TRUE(browser->toPlainText().startsWith(
        QStringLiteral("Лабораторная работа «Исследование экономичности циклов ПТУ»")));
    const int topOfTopic1 = browser->verticalScrollBar()->value();
    EXPECT_LT(topOfTopic1, 20) << "topic 1 is the top of the help";
    EXPECT_TRUE(boxes_.empty());

    // Another topic scrolls the same window down to it.
    browser->resize(600, 400);
    ui::showHelp(nullptr, 8);
    EXPECT_EQ(visibleHelpWindows(), 1);
    EXPECT_EQ(helpBrowser(), browser);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("topic8"));
    EXPECT_GT(browser->verticalScrollBar()->value(), topOfTopic1 + 200);
    browser->window()->close();
}

TEST_F(ReferenceDocsTest, HelpFile_EveryInternalLinkHasItsAnchor_AndTheRangeMessagesAreQuotedExactly) {
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html"))));
    std::set<QString> names, targets;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            for (const QString& n : f.anchorNames()) names.insert(n);
            if (f.anchorHref().startsWith('#')) targets.insert(f.anchorHref().mid(1));
        }
    for (int topic = 1; topic <= 12; ++topic)
        EXPECT_TRUE(names.count(QStringLiteral("topic%1").arg(topic))) << "topic " << topic;
    EXPECT_GE(targets.size(), 11u);
    for (const QString& t : targets) EXPECT_TRUE(names.count(t)) << "broken link #" << t.toStdString();

    // The messages as the program shows them, leading blanks included.
    const QString html = QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")));
    for (const char* message :
         {"> Перепутаны границы диапазона изменения аргумента<",
          "> Неверено задан диапазон изменения Po<", "> Неверено задан диапазон изменения To<",
          "> Неверено задан диапазон изменения Pразд<", "> Неверено задан диапазон изменения Pразд2<",
          "> Неверено задан диапазон изменения Pq<", ">  Ошибка в поле Nвар<",
          ">Поле не может быть пустым<",
          ">Ошибка в задании Pразд. Перед сепаратором перегретый пар <",
          ">Ошибка в задании Pразд1. Перед сепаратором 1 перегретый пар <",
          ">Ошибка в задании Pразд2. Перед сепаратором 2 перегретый пар <",
          ">Ошибка в задании Pразд1. Перед сепаратором перегретый пар <",
          ">Ошибка в задании Pразд2. Перед сепаратором перегретый пар <"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(message))) << message;
}

// Every message a calculator can show is quoted in the help, as the program
// shows it (blanks included), so that a new message cannot go undescribed.
TEST(HelpFile, QuotesEveryCalculatorMessage) {
    const QString html = QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")));
    for (const char* text : tabl1::msg::kAll)
        EXPECT_TRUE(html.contains(">" + QString::fromUtf8(text) + "<")) << text;
}

// The theory document explains the results the student will see; these are
// its statements, checked against the program's own calculators.
struct StudyRun {
    study::StudyResult r;
    int n = 0;
};

StudyRun runStudy(int scheme, int argument, double freshSteam, const study::FieldTexts& fields) {
    study::StudyInput input;
    for (const auto& [name, text] : fields) input.fields[name] = text;
    input.selection.Scheme = scheme;
    input.selection.Argument = argument;
    input.selection.FreshSteam = freshSteam;
    StudyRun run;
    const study::StudyOutcome outcome = study::runStudy(input, ",", run.r);
    EXPECT_FALSE(outcome.rejection.has_value());
    run.n = outcome.request.Nvar;
    for (int v = 1; v <= run.n; ++v) {
        EXPECT_TRUE(run.r.KPDt[v] && run.r.KPDi[v] && run.r.KPDtR[v]) << "variant " << v;
        if (!(run.r.KPDt[v] && run.r.KPDi[v] && run.r.KPDtR[v])) run.n = 0;
    }
    return run;
}

// Raising to from 400 to 600 °C adds about as much to the thermal efficiency
// at 3, 6 and 12 MPa, while the internal efficiency gains the more the higher
// the pressure, since the wetter exhaust of a high pressure loses more.
TEST(TheoryStatements, FreshSteamTemperature_ThermalGainAlikeAtEveryPressure_InternalGainGrowsWithIt) {
    std::vector<double> thermalGain, internalGain;
    for (const char* p0 : {"3", "6", "12"}) {
        const StudyRun run = runStudy(1, 2, 2.0, {{"P0", p0}, {"T0min", "400"}, {"T0max", "600"}});
        ASSERT_GT(run.n, 1);
        thermalGain.push_back(*run.r.KPDt[run.n] - *run.r.KPDt[1]);
        internalGain.push_back(*run.r.KPDi[run.n] - *run.r.KPDi[1]);
    }
    const auto [lo, hi] = std::minmax_element(thermalGain.begin(), thermalGain.end());
    EXPECT_GT(*lo, 0.0);
    EXPECT_LT(*hi - *lo, 0.15 * *lo) << "thermal gains differ by more than 15 %";
    EXPECT_LT(internalGain[0], internalGain[1]);
    EXPECT_LT(internalGain[1], internalGain[2]);
    for (size_t i = 0; i < internalGain.size(); ++i) EXPECT_GT(internalGain[i], thermalGain[i]);
}

// Live-steam reheat (schemes 6 and 8, dry saturated steam at 6 MPa, Pр 0,2 to
// 3 MPa): the thermal efficiency gains a few tenths of a per cent at most and
// falls below the Rankine cycle's at a low Pр (scheme 8 at 1 MPa, table 2);
// the internal efficiency is higher than without reheat, and of schemes 4, 6
// and 8 scheme 6 has the highest up to Pр of about 1,8 MPa, scheme 4 above.
TEST(TheoryStatements, LiveSteamReheat_HardlyRaisesThermalEfficiency_RaisesInternalOne) {
    const study::FieldTexts sep{{"P0", "6"}, {"PrasdMin", "0,2"}, {"PrasdMax", "3"}};
    const StudyRun c = runStudy(4, 4, 1.0, sep), cpp = runStudy(6, 4, 1.0, sep),
              pp = runStudy(8, 4, 1.0, sep), ren = runStudy(1, 4, 1.0, sep);
    ASSERT_TRUE(c.n > 1 && c.n == cpp.n && c.n == pp.n && c.n == ren.n);
    for (int v = 1; v <= c.n; ++v) {
        SCOPED_TRACE("Prasd " + std::to_string(c.r.X[v]));
        EXPECT_LT(*pp.r.KPDt[v] - *pp.r.KPDtR[v], 0.005);
        EXPECT_LT(*cpp.r.KPDt[v] - *c.r.KPDt[v], 0.005);
        EXPECT_GT(*pp.r.KPDi[v], *ren.r.KPDi[v]);
        if (c.r.X[v] <= 1.8 + 1e-9) {
            EXPECT_GT(*cpp.r.KPDi[v], *c.r.KPDi[v]);
        }
        if (c.r.X[v] >= 2.0 - 1e-9) {
            EXPECT_GT(*c.r.KPDi[v], *cpp.r.KPDi[v]);
        }
        EXPECT_GT(*cpp.r.KPDi[v], *pp.r.KPDi[v]);
    }
    const StudyRun table2 = runStudy(8, 4, 1.0, {{"P0", "6"}, {"PrasdMin", "1"}, {"PrasdMax", "1,1"}});
    ASSERT_GT(table2.n, 0);
    EXPECT_LT(*table2.r.KPDt[1], *table2.r.KPDtR[1]);
}

// The rejection of a run, or none.
std::optional<study::StudyRejection> rejectionOf(int scheme, int argument, double freshSteam,
                                                 const study::FieldTexts& fields) {
    study::StudyInput input;
    for (const auto& [name, text] : fields) input.fields[name] = text;
    input.selection.Scheme = scheme;
    input.selection.Argument = argument;
    input.selection.FreshSteam = freshSteam;
    study::StudyResult r;
    return study::runStudy(input, ",", r).rejection;
}

// Double reheat of a supercritical unit (section 6, figs. 12 and 24): P0 24
// МПа, t0 560 °C, Pк 0,0035 МПа, Pр 5 МПа, Pр2 1,5 МПа, reheats to 560 °C. The
// first reheat adds about 1,8 points, the second about 1,1 more; the LP
// exhaust is wet in both reheat schemes at every P0 of fig. 24 and up to tпп2
// 580 °C in fig. 12, while the Rankine cycle's exhaust is about 12 % wet.
TEST(TheoryStatements, DoubleReheat_SecondGainsLessThanFirst_WithAWetLowPressureExhaust) {
    const study::FieldTexts f{{"P0min", "10"}, {"P0max", "30"}, {"Nvar", "21"}, {"T0", "560"},
                              {"Pk", "0,0035"}, {"Prasd", "5"}, {"Prasd2", "1,5"}, {"Tpp", "560"},
                              {"Tpp2", "560"}};
    const StudyRun one = runStudy(2, 1, 2.0, f), two = runStudy(3, 1, 2.0, f);
    ASSERT_TRUE(one.n == 21 && two.n == 21);
    const int at24 = 15;  // 10 + 14 · 1 МПа
    ASSERT_DOUBLE_EQ(one.r.X[at24], 24.0);
    EXPECT_NEAR(100 * (*one.r.KPDt[at24] - *one.r.KPDtR[at24]), 1.8, 0.05);
    EXPECT_NEAR(100 * (*two.r.KPDt[at24] - *one.r.KPDt[at24]), 1.1, 0.05);
    const StudyRun rankine = runStudy(1, 1, 2.0, f);
    EXPECT_NEAR(*rankine.r.YkVD[at24], 0.12, 0.005);
    for (int v = 1; v <= one.n; ++v) {
        EXPECT_GT(*one.r.YkND[v], 0.0) << "scheme 2 at P0 " << one.r.X[v];
        EXPECT_GT(*two.r.YkND[v], 0.0) << "scheme 3 at P0 " << two.r.X[v];
    }
    const StudyRun tpp2 = runStudy(3, 7, 2.0, {{"P0", "24"}, {"T0", "560"}, {"Pk", "0,0035"},
                                               {"Prasd", "5"}, {"Prasd2", "1,5"}, {"Tpp", "560"},
                                               {"Tpp2min", "400"}, {"Tpp2max", "580"}});
    ASSERT_GT(tpp2.n, 1);
    for (int v = 1; v <= tpp2.n; ++v) EXPECT_GT(*tpp2.r.YkND[v], 0.0) << "tпп2 " << tpp2.r.X[v];
}

// Gas reheat at P0 13 МПа, t0 = tпп = 540 °C (fig. 9): the thermal optimum
// lies at 0,15–0,25 of P0, about 3 МПа; the internal optimum lies lower.
TEST(TheoryStatements, GasReheat_ThermalOptimumNearAFifthOfP0_InternalOptimumLower) {
    const StudyRun r = runStudy(2, 4, 2.0, {{"P0", "13"}, {"T0", "540"}, {"Tpp", "540"},
                                            {"PrasdMin", "0,5"}, {"PrasdMax", "8"}, {"Nvar", "16"}});
    ASSERT_EQ(r.n, 16);
    int bestT = 1, bestI = 1;
    for (int v = 1; v <= r.n; ++v) {
        if (*r.r.KPDt[v] > *r.r.KPDt[bestT]) bestT = v;
        if (*r.r.KPDi[v] > *r.r.KPDi[bestI]) bestI = v;
    }
    EXPECT_GE(r.r.X[bestT], 0.15 * 13);
    EXPECT_LE(r.r.X[bestT], 0.25 * 13);
    EXPECT_NEAR(r.r.X[bestT], 3.0, 0.5);
    EXPECT_LT(r.r.X[bestI], r.r.X[bestT]);
}

// Pumps at supercritical pressures (section 10, fig. 23, t0 550 °C): the feed
// pump takes about 2 % of the turbine's work, and leaving it out overstates
// the thermal efficiency by about half a point.
TEST(TheoryStatements, PumpWork_AboutTwoPerCentOfTurbineWork_HalfAPointOfEfficiency) {
    using namespace mirtel;
    const study::FieldTexts f{{"P0min", "24"}, {"P0max", "30"}, {"Nvar", "2"}, {"T0", "550"}};
    const StudyRun with = runStudy(1, 1, 2.0, f);
    study::StudyInput input;
    for (const auto& [name, text] : f) input.fields[name] = text;
    input.selection.FreshSteam = 2.0;
    input.selection.PumpWork = 0.0;
    study::StudyResult without;
    ASSERT_FALSE(study::runStudy(input, ",", without).rejection.has_value());
    for (int v = 1; v <= 2; ++v) {
        const double p0 = with.r.X[v];
        const double pump = (p0 - 0.01) * VSW_P(0.01) * 1000;
        const double turbine = h_pt(p0, 550) - H_PS(0.01, S_PT(p0, 550));
        EXPECT_NEAR(pump / turbine, 0.02, 0.005) << "P0 " << p0;
        EXPECT_NEAR(100 * (*without.KPDt[v] - *with.r.KPDt[v]), 0.5, 0.1) << "P0 " << p0;
    }
}

// Numbers of the text read from the property tables: the volume of steam at
// the condenser is about 14 500 times that of water, condensation at 0,01 and
// 0,004 МПа runs at about 46 and 29 °C, dry saturated steam of 6 МПа enters
// the turbine at about 275,6 °C (table 1).
TEST(TheoryStatements, PropertyFigures_QuotedInTheText) {
    using namespace mirtel;
    EXPECT_NEAR(V2_PT(0.01, TS_P(0.01)) / VSW_P(0.01), 14500, 150);
    EXPECT_NEAR(TS_P(0.01), 46, 0.5);
    EXPECT_NEAR(TS_P(0.004), 29, 0.5);
    EXPECT_NEAR(TS_P(6), 275.6, 0.05);
}

// Table 1 (the window's start-up data): both efficiencies rise smoothly with
// P0 and the exhaust grows wetter.
TEST(TheoryStatements, StartUpTable_EfficienciesRiseAndExhaustWetterWithP0) {
    const StudyRun r = runStudy(1, 1, 1.0, {});
    ASSERT_EQ(r.n, 15);
    for (int v = 2; v <= r.n; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        EXPECT_GT(*r.r.KPDt[v], *r.r.KPDt[v - 1]);
        EXPECT_GT(*r.r.KPDi[v], *r.r.KPDi[v - 1]);
        EXPECT_GT(*r.r.YkVD[v], *r.r.YkVD[v - 1]);
    }
    // Smooth: no step larger than twice the mean step.
    const double mean = (*r.r.KPDi[r.n] - *r.r.KPDi[1]) / (r.n - 1);
    for (int v = 2; v <= r.n; ++v) EXPECT_LT(*r.r.KPDi[v] - *r.r.KPDi[v - 1], 2 * mean);
}

// Section 12: why the start-up ranges are refused by schemes 7 (argument Pq)
// and 3 and 5 (argument Pр2), with the messages the text quotes.
TEST(TheoryStatements, StartUpRanges_RefusedForPqAndPr2_AsTheTextSays) {
    struct Case {
        int scheme, argument;
        double fresh;
        const char* message;
    };
    for (const Case& c : {Case{7, 8, 1.0, " Неверено задан диапазон изменения Pq"},
                          Case{5, 5, 1.0, " Неверено задан диапазон изменения Pразд2"},
                          Case{3, 5, 2.0, " Неверено задан диапазон изменения Pразд2"}}) {
        SCOPED_TRACE("scheme " + std::to_string(c.scheme));
        const auto rejection = rejectionOf(c.scheme, c.argument, c.fresh, {});
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->message, c.message);
    }
}

// The help's remedies for the refused start-up ranges are accepted: Pq 1,5 to
// 5,5 МПа with Pр 1 МПа (scheme 7), Pр2 0,1 to 1,5 МПа (schemes 3 and 5).
TEST(HelpFile, RemediesForTheRefusedStartUpRanges_AreAccepted) {
    struct Case {
        int scheme, argument;
        double fresh;
        study::FieldTexts fields;
    };
    const study::FieldTexts pr2{{"Prasd2min", "0,1"}, {"Prasd2max", "1,5"}};
    for (const Case& c : {Case{7, 8, 1.0, {{"Prasd", "1"}, {"PqMin", "1,5"}, {"PqMax", "5,5"}}},
                          Case{5, 5, 1.0, pr2}, Case{3, 5, 2.0, pr2}}) {
        SCOPED_TRACE("scheme " + std::to_string(c.scheme));
        const auto rejection = rejectionOf(c.scheme, c.argument, c.fresh, c.fields);
        EXPECT_FALSE(rejection.has_value()) << rejection->message;
    }
    const QString html = QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("например 1,5 … 5,5 МПа при Pр = 1 МПа")));
    EXPECT_TRUE(html.contains(QStringLiteral("например 0,1 … 1,5 МПа")));
}

// Section 11: the Rankine cycle at 24 МПа, 560 °C, Pк 0,0035 МПа is at the
// limit of permissible wetness (12–14 %) with КПДoi 0,85, not past it; its
// isentropic exhaust is about 28 % wet.
TEST(TheoryStatements, SupercriticalRankine_AtTheWetnessLimit_IsentropicExhaustTwiceAsWet) {
    using namespace mirtel;
    const StudyRun r = runStudy(1, 1, 2.0, {{"P0min", "24"}, {"P0max", "24,1"}, {"Nvar", "2"},
                                            {"T0", "560"}, {"Pk", "0,0035"}});
    ASSERT_GT(r.n, 0);
    EXPECT_NEAR(*r.r.YkVD[1], 0.122, 0.0005);
    EXPECT_GE(*r.r.YkVD[1], 0.12);
    EXPECT_LE(*r.r.YkVD[1], 0.14);
    const double h2s = H_PS(0.0035, S_PT(24, 560));
    EXPECT_NEAR(1 - (h2s - HSW_P(0.0035)) / (HSP_P(0.0035) - HSW_P(0.0035)), 0.279, 0.0005);
}

// Section 4: neither way of raising the efficiency is the strongest outright.
// At 6 МПа, 400 °C lowering Pк from 0,01 to 0,004 МПа gives 2,47 points of
// КПДt and 1,34 of КПДi; raising t0 from 400 to 550 °C gives 2,20 and 3,63.
TEST(TheoryStatements, LowerCondenserPressure_MoreThermalGain_HigherTemperature_MoreInternalGain) {
    const StudyRun pk = runStudy(1, 3, 2.0, {{"Pkmin", "0,004"}, {"Pkmax", "0,01"}, {"Nvar", "2"}});
    const StudyRun t0 = runStudy(1, 2, 2.0, {{"T0min", "400"}, {"T0max", "550"}, {"Nvar", "2"}});
    ASSERT_TRUE(pk.n == 2 && t0.n == 2);
    const double pkThermal = 100 * (*pk.r.KPDt[1] - *pk.r.KPDt[2]);
    const double pkInternal = 100 * (*pk.r.KPDi[1] - *pk.r.KPDi[2]);
    const double t0Thermal = 100 * (*t0.r.KPDt[2] - *t0.r.KPDt[1]);
    const double t0Internal = 100 * (*t0.r.KPDi[2] - *t0.r.KPDi[1]);
    EXPECT_NEAR(pkThermal, 2.47, 0.005);
    EXPECT_NEAR(pkInternal, 1.34, 0.005);
    EXPECT_NEAR(t0Thermal, 2.20, 0.005);
    EXPECT_NEAR(t0Internal, 3.63, 0.005);
    EXPECT_GT(pkThermal, t0Thermal);
    EXPECT_LT(pkInternal, t0Internal);
}

// Section 12 and table 4: the wet-throughout rule and the crossing rule do not
// meet at the saturation line. Scheme 1 at 6 МПа: 0,2552 with dry saturated
// steam, 0,2350 with steam 0,014 K superheated (275,6 °C), 0,2541 at
// 315,6 °C, and the superheated steam ahead only past about 40 K (319,6 °C).
// The thermal efficiency follows no such rule: 0,3538 at both ends of the
// step, rising smoothly with the superheat.
TEST(TheoryStatements, WetnessRules_DoNotMeetAtTheSaturationLine) {
    const StudyRun dry = runStudy(1, 1, 1.0, {});
    const StudyRun hot = runStudy(1, 2, 2.0, {{"P0", "6"}, {"T0min", "275,6"}, {"T0max", "319,6"}, {"Nvar", "12"}});
    ASSERT_TRUE(dry.n > 0 && hot.n == 12);
    EXPECT_NEAR(hot.r.X[1] - mirtel::TS_P(6), 0.014, 0.0005);
    EXPECT_NEAR(*dry.r.KPDi[1], 0.2552, 0.00005);
    EXPECT_NEAR(*dry.r.KPDt[1], 0.3538, 0.00005);
    EXPECT_NEAR(*hot.r.KPDi[1], 0.2350, 0.00005);
    EXPECT_NEAR(*hot.r.KPDi[11], 0.2541, 0.00005);
    for (int v = 1; v <= hot.n; ++v) {
        SCOPED_TRACE("t0 " + std::to_string(hot.r.X[v]));
        EXPECT_EQ(*hot.r.KPDi[v] < *dry.r.KPDi[1], v <= 11);
        if (v == 1) EXPECT_NEAR(*hot.r.KPDt[v], *dry.r.KPDt[1], 1e-5);
        else EXPECT_GT(*hot.r.KPDt[v], *hot.r.KPDt[v - 1]);
    }
}

// The help quotes the sense checks of the middle column as the run words them.
TEST(HelpFile, QuotesTheSenseChecksOfTheMiddleColumn) {
    const QString html = QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")));
    struct Case {
        int scheme;
        const char* field;
        const char* text;
    };
    for (const Case& c : {Case{1, "KPDoiW", "1,5"}, Case{2, "dPspp", "100"}, Case{6, "dTspp", "-1"}}) {
        const auto rejection = rejectionOf(c.scheme, c.scheme == 1 ? 1 : 4, c.scheme == 2 ? 2.0 : 1.0,
                                           {{c.field, c.text}});
        ASSERT_TRUE(rejection.has_value()) << c.field;
        EXPECT_TRUE(html.contains(">" + QString::fromStdString(rejection->message) + "<"))
            << rejection->message;
    }
}

TEST(StagedData, NineSchemePicturesAreDistinctDiagrams_AndTheHelpFileIsBesideThem) {
    std::vector<QImage> pictures;
    for (int n = 1; n <= tabl1::kSchemeCount; ++n) {
        SCOPED_TRACE(n);
        const QString path = QStringLiteral(TERBA_DATA_STAGE "/Ris_SXEM/Sx%1B.bmp").arg(n);
        ASSERT_TRUE(readAll(path).startsWith("BM")) << path.toStdString();
        QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(857, 511));
        // A drawing: mostly white ground, a fair share of ink, and red steam
        // lines somewhere.
        int ink = 0, red = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < 200) ++ink;
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
            }
        const int samples = (image.width() / 2) * (image.height() / 2);
        EXPECT_GT(ink, samples / 50);
        EXPECT_LT(ink, samples / 3);
        EXPECT_GT(red, 200);
        pictures.push_back(image);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "schemes " << i + 1 << " and " << j + 1;

    EXPECT_EQ(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")),
              readAll(QStringLiteral(TERBA_DATA_SOURCE "/TERBA_KPD.html")));
    const QDir dopSource(QStringLiteral(TERBA_DATA_SOURCE "/DopFile"));
    for (const QString& name : dopSource.entryList(QDir::Files))
        EXPECT_EQ(readAll(QStringLiteral(TERBA_DATA_STAGE "/DopFile/") + name),
                  readAll(dopSource.absoluteFilePath(name)))
            << name.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery at build time runs this program without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::takeLocaleArgument(argc, argv);
    QApplication app(argc, argv);
    ui::keepCNumbersInCLibrary();
    if (!::testing::GTEST_FLAG(list_tests) && !testsupport::localeAsAsked()) return 1;
    return RUN_ALL_TESTS();
}

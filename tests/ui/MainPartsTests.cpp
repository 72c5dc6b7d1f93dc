// The parts of the main window that can be checked on their own: tick texts
// and ranges, saving the chart, copying from the table, the application's
// report of stray exceptions, and the buttons into the other windows.
#include "plot/AxisTicks.h"
#include "ChartSaver.h"
#include "Desktop.h"
#include "EfficiencyChart.h"
#include "Messages.h"
#include "ResultsTable.h"
#include "TerbaApplication.h"
#include "TfmTERBA.h"
#include "base/Failure.h"

#include "TfmControl.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QLegend>
#include <QLineSeries>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// Checks pieces of the main window, first without it and at the end through its buttons. Tick
// functions run from tables of expected values, while the chart, the saver and the table are built
// as widgets of their own. Where the code would open a dialog, a message box or an outside
// program, a hook records the call and gives a scripted answer. The hooks are set through static
// or free functions and outlive a test, so whoever installs one clears it again. The widgets and
// the exception tests need the application object that the test program's main creates before the
// tests run.
const QLocale kRussian(QLocale::Russian, QLocale::Russia);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(AxisTicks, TickText_DropsTrailingZerosKeepsOneDigit) {
    struct Case {
        double value;
        int decimals;
        const char* ru;
        const char* en;
    };
    // Each row pins one rule. 40.0 at four decimals is 40.0000: the zeros after the separator go
    // together with it, but the zero of 40 stays. 0.00004 rounds to 0.0000 and becomes "0", and
    // -0.00001 must also lose its minus sign. 1234.5 gets no thousands separator in either
    // language.
    const Case cases[] = {
        {0.5, 4, "0,5", "0.5"},          {41.25, 4, "41,25", "41.25"},
        {40.0, 4, "40", "40"},           {36.123456, 4, "36,1235", "36.1235"},
        {0.00004, 4, "0", "0"},          {-0.00001, 4, "0", "0"},
        {1234.5, 3, "1234,5", "1234.5"}, {0.0125, 3, "0,013", "0.013"},
        {6.5, 3, "6,5", "6.5"},          {-2.5, 3, "-2,5", "-2.5"},
        {0.30000000000000004, 4, "0,3", "0.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::tickText(c.value, c.decimals, kRussian), QString::fromUtf8(c.ru)) << c.value;
        EXPECT_EQ(ui::tickText(c.value, c.decimals, kEnglish), QString::fromUtf8(c.en)) << c.value;
    }
}

TEST(AxisTicks, NiceTicks_RoundStepsInsideRange) {
    struct Case {
        double min, max, finest;
        std::vector<double> ticks;
    };
    // The rows agree with a step of 1, 2 or 5 times a power of ten, not below the range divided by
    // 8. For 35.27..36.59 that is 1.32 / 8 = 0.165, so the step is 0.2 and the first multiple
    // inside is 35.4. For 0.01..0.09 it is exactly 0.01, which gives nine ticks: the 8 bounds the
    // intervals, not the ticks.
    const Case cases[] = {
        {35.27, 36.59, 1e-4, {35.4, 35.6, 35.8, 36.0, 36.2, 36.4}},
        {6.0, 8.0, 1e-3, {6.0, 6.5, 7.0, 7.5, 8.0}},
        {0.01, 0.09, 1e-3, {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09}},
        {450, 600, 1e-3, {460, 480, 500, 520, 540, 560, 580, 600}},
        // A range far narrower than the axis's decimals: ticks no closer than
        // the finest step, so no two share a text.
        {1.00001, 1.00049, 1e-4, {1.0001, 1.0002, 1.0003, 1.0004}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = ui::niceTicks(c.min, c.max, 8, c.finest);
        // The sizes must match before the loop, which indexes the expected ticks by the length of
        // the result.
        ASSERT_EQ(got.size(), c.ticks.size()) << c.min << ".." << c.max;
        // Multiples of a decimal step such as 0.03 have no exact binary form, hence a tolerance
        // instead of equality.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-12) << c.min << ".." << c.max;
    }
}

TEST(AxisTicks, WidenedRange_OnlyWhenEmpty) {
    EXPECT_EQ(ui::widenedRange(35.0, 36.0).min, 35.0);
    EXPECT_EQ(ui::widenedRange(35.0, 36.0).max, 36.0);
    // An empty range grows by 1 % of the value on either side: 36.48 becomes 36.1152..36.8448.
    EXPECT_NEAR(ui::widenedRange(36.48, 36.48).min, 36.48 * 0.99, 1e-12);
    EXPECT_NEAR(ui::widenedRange(36.48, 36.48).max, 36.48 * 1.01, 1e-12);
    // The 1 % is taken of the magnitude. Multiplying -2 by 0.99 would give -1.98 as the minimum,
    // above the value itself, and turn the axis round.
    EXPECT_NEAR(ui::widenedRange(-2.0, -2.0).min, -2.02, 1e-12);
    // One per cent of zero is still zero, so this value needs a fixed width of one unit either
    // side.
    EXPECT_EQ(ui::widenedRange(0.0, 0.0).min, -1.0);
    EXPECT_EQ(ui::widenedRange(0.0, 0.0).max, 1.0);
}

TEST(ChartLook, FlatLightBlueNoLegendArialTitles) {
    EfficiencyChart chart;
    EXPECT_EQ(chart.chart()->backgroundBrush().color(), QColor(230, 230, 255));
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_FALSE(chart.chart()->isDropShadowEnabled());
    EXPECT_TRUE(chart.chart()->title().isEmpty());
    EXPECT_EQ(chart.leftAxis()->titleFont().pixelSize(), 15);
    EXPECT_EQ(chart.leftAxis()->titleBrush().color(), QColor(Qt::black));
    // QFontInfo tells the font really used. On a machine without Arial both sides resolve to the
    // same substitute, so the test still holds there.
    EXPECT_EQ(QFontInfo(chart.leftAxis()->titleFont()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_EQ(chart.series2()->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(chart.series2()->pen().width(), 2);
    EXPECT_FALSE(chart.series2()->pointsVisible());
}

TEST(ChartSave, PngAndSvgHoldTheChart) {
    QTemporaryDir dir;
    EfficiencyChart chart;
    // The picture takes its size from the widget, which is never shown here, so the size checked
    // below has to be set by hand.
    chart.resize(700, 420);
    study::StudyResult r;
    // Variants count from 1. The curves run through 31, 32, 33 % and 30, 31, 32 %, one point
    // apart, so the blue one cannot cover the red one whose pixels are counted below.
    for (int v = 1; v <= 3; ++v) {
        r.X[v] = v;
        r.KPDt[v] = 0.30 + 0.01 * v;
        r.KPDtR[v] = 0.29 + 0.01 * v;
    }
    chart.setBottomTitle(QStringLiteral(" Давление в конденсаторе, МПа"));
    chart.draw(r, 3, kRussian);

    const QString png = dir.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(chart.savePng(png));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(700, 420));
    // Mostly the light-blue ground, and some red of the chosen scheme's curve.
    int blueGround = 0, red = 0;
    // Every second pixel both ways is a quarter of the picture: 350 x 210 = 73,500 samples.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(230, 230, 255)) ++blueGround;
            // Smoothed edges mix the curve's red with the ground, so a band of reds is accepted
            // instead of the one exact colour.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
        }
    // An eighth of the 294,000 pixels is 36,750, which is half of the samples taken.
    EXPECT_GT(blueGround, image.width() * image.height() / 8);
    EXPECT_GT(red, 10);

    const QString svg = dir.filePath(QStringLiteral("chart.svg"));
    ASSERT_TRUE(chart.saveSvg(svg));
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<svg")));
    // The SVG has to hold its titles as searchable text. This title and the "цикл Ренкина" below
    // are not set by the test, so they must come from the chart itself.
    EXPECT_TRUE(text.contains(QStringLiteral("Термический КПД, %")));
    EXPECT_TRUE(text.contains(QStringLiteral("Давление в конденсаторе, МПа")));
    EXPECT_TRUE(text.contains(QStringLiteral("цикл Ренкина")));

    // The parent folder does not exist, and the failure has to come back as false.
    EXPECT_FALSE(chart.savePng(dir.filePath(QStringLiteral("no/such/folder/chart.png"))));
}

TEST(ChartSave, SuffixIsAddedWhenMissing) {
    // With ".png" wanted, a name that ends in it in any case is kept, as CHART.PNG shows. Other
    // endings count as part of the name: "chart.v2" and "chart.svg" are extended, not changed. A
    // dot in a folder's name, as in /tmp/a.b/chart, does not pass for a suffix.
    const struct {
        const char* chosen;
        const char* final;
    } cases[] = {{"chart", "chart.png"},          {"chart.v2", "chart.v2.png"},
                 {"chart.png", "chart.png"},      {"CHART.PNG", "CHART.PNG"},
                 {"chart.svg", "chart.svg.png"}, {"/tmp/a.b/chart", "/tmp/a.b/chart.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(ChartSaver::withSuffix(QString::fromUtf8(c.chosen), QStringLiteral(".png")),
                  QString::fromUtf8(c.final))
            << c.chosen;
}

// The menu's save: the overwrite question for the final name, the old
// file kept when the answer is no, and a failed write reported.
class ChartSaveDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is never shown, so it gets a size here for the saved picture to have one.
        view_.resize(200, 120);
        // The hooks read chosen_ and answer_ when they are called, so a test may change either
        // between two saves.
        ChartSaver::setNameDialog([this](QWidget*, const QString&, const QString&) { return chosen_; });
        ui::setQuestionHook([this](const QString&, const QString& text) {
            questions_.push_back(text);
            return answer_;
        });
        ui::setMessageHook([this](const QString&, const QString& text, ui::MessageKind) {
            messages_.push_back(text);
        });
    }
    // The hooks hold a pointer to this fixture, which is destroyed after the test; a hook left in
    // place would be called on a dead object by a later test.
    void TearDown() override {
        ChartSaver::setNameDialog({});
        ui::setQuestionHook({});
        ui::setMessageHook({});
    }
    // A file that cannot be opened reads as empty, just like an empty one, so tests compare with
    // contents that are not empty.
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, and needs the function
    // to return void.
    static void writeAll(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir_;
    QWidget view_;
    // The saver is given the address of view_, so view_ must stay declared before it: members are
    // built in this order and destroyed in reverse.
    ChartSaver saver_{&view_, QStringLiteral("КПД"), QStringLiteral("Термический КПД")};
    QString chosen_;
    bool answer_ = false;
    std::vector<QString> questions_, messages_;
};

TEST_F(ChartSaveDialog, ExistingFinalName_IsAskedAboutAndKeptOnNo) {
    const QString final = dir_.filePath(QStringLiteral("chart.png"));
    writeAll(final, "an older picture");
    // The chosen name lacks the suffix and no file is called "chart". The question can only arise
    // if the saver looks for the final name, chart.png.
    chosen_ = dir_.filePath(QStringLiteral("chart"));
    saver_.saveWithDialog(false);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_TRUE(questions_[0].contains(QStringLiteral("chart.png"))) << questions_[0].toStdString();
    EXPECT_EQ(readAll(final), QByteArray("an older picture"));

    // The same save again, now with a yes: the count of questions goes from one to two, and the
    // old bytes give way to a PNG.
    answer_ = true;
    saver_.saveWithDialog(false);
    EXPECT_EQ(questions_.size(), 2u);
    // A PNG file begins with the byte 0x89 and the letters PNG. The hex escape ends before the P,
    // which is not a hex digit.
    EXPECT_TRUE(readAll(final).startsWith("\x89PNG"));
    EXPECT_TRUE(messages_.empty());
    // Hidden files are listed too, so a temporary file left behind by the save would show up here.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chart.png")});
}

TEST_F(ChartSaveDialog, NameWithAnotherDot_GetsTheSuffixAndNoQuestionWhenNew) {
    // The file existing under the name as typed is a trap: the save goes to chart.v2.svg, which is
    // new, so there is nothing to ask about and chart.v2 must keep its bytes.
    writeAll(dir_.filePath(QStringLiteral("chart.v2")), "not a picture");
    chosen_ = dir_.filePath(QStringLiteral("chart.v2"));
    saver_.saveWithDialog(true);
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(readAll(dir_.filePath(QStringLiteral("chart.v2.svg"))).contains("<svg"));
    EXPECT_EQ(readAll(dir_.filePath(QStringLiteral("chart.v2"))), QByteArray("not a picture"));
}

TEST_F(ChartSaveDialog, FailedWrite_IsReportedAndTheTargetLeftAlone) {
    // A folder takes the final name: refused, whatever the answer.
    const QString final = dir_.filePath(QStringLiteral("chart.svg"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("chart.svg")));
    chosen_ = final;
    // With the answer set to yes, the refusal cannot be the result of a no.
    answer_ = true;
    saver_.saveWithDialog(true);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], QStringLiteral("Не удалось записать файл \"%1\": это не обычный файл").arg(final));
    EXPECT_TRUE(QFileInfo(final).isDir());
}

TEST_F(ChartSaveDialog, LinkAtTheName_IsReplacedNotWrittenThrough) {
    const QString victim = dir_.filePath(QStringLiteral("victim"));
    writeAll(victim, "someone else's file");
    const QString final = dir_.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(QFile::link(victim, final));
    chosen_ = final;
    answer_ = true;
    saver_.saveWithDialog(false);
    // The link leads to an existing file, so the name counts as taken and is asked about once.
    EXPECT_EQ(questions_.size(), 1u);
    EXPECT_TRUE(messages_.empty());
    // The name must now be a plain file of its own. Writing through the link would have kept the
    // link and put the picture into victim, whose old bytes are checked last.
    EXPECT_FALSE(QFileInfo(final).isSymLink());
    EXPECT_TRUE(readAll(final).startsWith("\x89PNG"));
    EXPECT_EQ(readAll(victim), QByteArray("someone else's file"));
}

// The application object takes the environment's locale, but the C library
// keeps writing and reading numbers with a full stop (the file formats
// need it) while the window's numbers follow QLocale::system().
TEST(TerbaApplicationLocale, CLibraryNumbersStayCWhileTheWindowFollowsTheLocale) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 6.14);
    EXPECT_STREQ(text, "6.14");
    // With a comma as the C library's decimal sign, strtod would stop at the full stop and return
    // 6.
    EXPECT_EQ(std::strtod("6.5", nullptr), 6.5);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    const bool russian = qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("ru_RU"));
    EXPECT_EQ(QLocale::system().decimalPoint(), russian ? QStringLiteral(",") : QStringLiteral("."));
    // The rest of the locale is the environment's (Qt makes a C one UTF-8).
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    // setlocale with a null name only asks for the current setting, so this check changes nothing
    // for the tests after it.
    if (russian)
        EXPECT_EQ(ctype, "ru_RU.UTF-8");
    else
        EXPECT_TRUE(ctype == "C" || ctype == "C.UTF-8") << ctype;
}

TEST(TableCopy, CtrlC_CopiesSelectedBlockAsTabSeparatedLines) {
    ResultsTable table(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) table.setCellText(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    // Rows 1 to 3 and columns 2 to 3. Each cell holds its own "row.column", so the copied text
    // shows which cells were taken and in what order.
    table.selectBlock(1, 2, 3, 3);
    // Emptied first, so that text left from earlier cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.2\t1.3\n2.2\t2.3\n3.2\t3.3\n"));

    // Fixed cells are never part of a selection.
    table.selectAll();
    // Starting at 1.1 and not at 0.0 shows that row 0 and column 0 are left out even when
    // everything is selected.
    EXPECT_TRUE(table.selectedBlockText().startsWith(QStringLiteral("1.1\t1.2\t1.3\n")));
}

// A stray exception in any event handler is shown with its text and the
// application carries on.
// What an event handler throws, and the text its box shows: the program's
// own failure as it words it, a fault of the program as an internal error.
std::vector<std::pair<QString, QString>> boxesOfThrowingHandler(std::function<void()> fail) {
    class Throwing : public QObject {
    public:
        explicit Throwing(std::function<void()> f) : fail_(std::move(f)) {}
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) fail_();
            return QObject::event(e);
        }

    private:
        std::function<void()> fail_;
    } target(std::move(fail));
    std::vector<std::pair<QString, QString>> shown;
    // The hook writes into a local vector, so it is removed before the function returns.
    ui::setMessageHook([&](const QString& title, const QString& text, ui::MessageKind) { shown.emplace_back(title, text); });
    QEvent e(QEvent::User);
    // The handler fails twice, by the two ways an event arrives: sent, which calls it at once, and
    // posted, which calls it from processEvents. Hence two boxes are expected. The posted event is
    // made with new because Qt's queue takes ownership of it.
    QCoreApplication::sendEvent(&target, &e);
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ui::setMessageHook({});
    return shown;
}

TEST(Application, ExceptionInHandler_ShownWithItsText) {
    const auto shown = boxesOfThrowingHandler([] { throw terba::Failure("Сбой в обработчике"); });
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& [title, text] : shown) {
        EXPECT_EQ(text, QStringLiteral("Сбой в обработчике"));
        EXPECT_EQ(title, TerbaApplication::programName());
    }
}

TEST(Application, FaultOfTheProgramInHandler_ShownAsInternalError) {
    const QString internal = QStringLiteral("внутренняя ошибка программы: ");
    const struct {
        std::function<void()> fail;
        // The text of the exception from vector::at belongs to the standard library and differs
        // between implementations, so for an empty value the test asks only that something follows
        // the prefix.
        QString details;  // empty: the library's own words
    } cases[] = {
        {[] { throw std::logic_error("index 7 of 3"); }, QStringLiteral("index 7 of 3")},
        {[] { throw std::runtime_error("index 7 of 3"); }, QStringLiteral("index 7 of 3")},
        {[] { (void)std::vector<int>(3).at(7); }, QString()},
    };
    for (const auto& c : cases) {
        const auto shown = boxesOfThrowingHandler(c.fail);
        ASSERT_EQ(shown.size(), 2u);
        for (const auto& [title, text] : shown) {
            // The prefix must be there before its length is used to cut out the details.
            ASSERT_TRUE(text.startsWith(internal)) << text.toStdString();
            if (!c.details.isEmpty()) EXPECT_EQ(text.mid(internal.size()), c.details);
            else EXPECT_GT(text.size(), internal.size());
            EXPECT_EQ(title, TerbaApplication::programName());
        }
    }
}

// Something thrown that is no std::exception carries no words: the box says
// only that the program failed, in the program's language.
TEST(Application, NonStandardThrowInHandler_ShownAsInternalErrorAlone) {
    const auto shown = boxesOfThrowingHandler([] { throw 42; });
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& [title, text] : shown) {
        EXPECT_EQ(text, QStringLiteral("внутренняя ошибка программы"));
        EXPECT_EQ(title, TerbaApplication::programName());
    }
}

// The buttons into the other windows reach them.
class OtherWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        // Help writes into the documents folder: one of the test's own.
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        ui::setMessageHook([this](const QString&, const QString& text, ui::MessageKind) { messages.push_back(text); });
        ui::setDesktopOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile());
            return true;
        });
    }
    void TearDown() override {
        ui::setDesktopOpener({});
        ui::setMessageHook({});
        QDir::setCurrent(old_);
        qputenv("HOME", oldHome_);
        if (oldConfig_.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    QTemporaryDir dir_;
    QString old_;
    QByteArray oldHome_, oldConfig_;
    std::vector<QString> messages;
    std::vector<QString> opened;
};

TEST_F(OtherWindows, Help_OpensTheoryDocument) {
    TfmTERBA w;
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BitHELP")), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QDir(dir_.path()).filePath(QStringLiteral("Documents/TERBA/ТЕОРИЯ.pdf")));
}

TEST_F(OtherWindows, F1_ShowsHelpWindow) {
    QFile help(QStringLiteral("TERBA_KPD.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><body><h1>Help</h1></body></html>");
    // Closing writes out the buffered bytes before the window opens the file.
    help.close();
    TfmTERBA w;
    messages.clear();  // no scheme pictures here
    w.show();
    w.activateWindow();
    // Qt matches key shortcuts in the active window, so the key has to wait until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.findChild<QWidget*>(QStringLiteral("LbEd_KPDoiW")), Qt::Key_F1);
    QWidget* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible()) shown = top;
    ASSERT_NE(shown, nullptr);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    shown->close();
}

TEST_F(OtherWindows, Excel_HandsWorkbookToDesktop) {
    TfmTERBA w;
    // The Excel button is disabled until there are results, and a click on a disabled button does
    // nothing.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BB_Ok")), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BtExcel")), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx"))) << opened[0].toStdString();
    // This fixture does not redirect the home folder, so the workbook may lie outside dir_ and is
    // removed by hand.
    QFile::remove(opened[0]);
}

TEST_F(OtherWindows, Test_ShowsControlWindowModally) {
    TfmTERBA w;
    // Declared after its parent w, so it is destroyed first and leaves the parent's list of
    // children. The other way round, w would delete an object that lives on the stack.
    TfmControl control(&w);
    w.setControlWindow(&control);
    EXPECT_FALSE(control.isVisible());
    QWidget* modal = nullptr;
    // The click below does not return while the modal window is open. The timer is therefore
    // started first and fires inside that window's event loop, where it notes the window and
    // closes it.
    QTimer::singleShot(50, [&] {
        modal = QApplication::activeModalWidget();
        if (modal) modal->close();
    });
    w.show();
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Bt_Control")), Qt::LeftButton);
    EXPECT_EQ(modal, &control);
    EXPECT_FALSE(control.isVisible());
}

}  // namespace

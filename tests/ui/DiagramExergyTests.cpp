// The cycle window's "Эксергия" tab: beside "Баланс", its table says what
// the console says for the same variant, T0 is taken in the user's number
// format and a T0 at the condensing temperature is refused in a box, and the
// chart draws the destructions with the condenser's share apart.
#include "CycleBars.h"
#include "CycleDiagram.h"
#include "ExergyChart.h"
#include "ExergyView.h"
#include "FinishedStudy.h"
#include "Messages.h"

#include "study/ExergyTable.h"
#include "study/Study.h"
#include "cycles/Schemes.h"

#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The console's csv of the same study's variant, ideal and real rows by
// label, with the window's separator.
std::map<QString, QStringList> consoleRows(int scheme, int argument, int v, const QString& ambient) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_NUMERIC take precedence over LANG, so both are removed; otherwise the C locale
    // set here might not decide how the console writes its decimals, and the replacement of '.'
    // below relies on a dot.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(TERBA_CLI),
              {"study", "--scheme", QString::number(scheme), "--argument", QString::number(argument),
               "--points", QString::number(v), "--exergy", "--ambient=" + ambient, "--format", "csv"});
    // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value.
    // After a timeout the rows parsed so far are still returned, and the caller's lookup by label
    // reports what is missing.
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    std::map<QString, QStringList> rows;
    const QString sep = QLocale::system().decimalPoint();
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split('\n')) {
        const QStringList cells = line.split(';');
        // The heading line is known by its first cell. The empty string that split leaves after
        // the last newline has one cell and drops out here too.
        if (cells.size() != 4 || cells[0] == QStringLiteral("Цикл")) continue;
        // The first line with a label creates its row and a second one extends it. A label present
        // in both cycles thus ends with four cells, two for each cycle in the order of the csv.
        QStringList& row = rows[cells[1]];
        for (int c = 2; c < 4; ++c) row << QString(cells[c]).replace('.', sep);
    }
    return rows;
}

TEST(DiagramExergy, TabBesideTheBalanceShowsWhatTheConsoleShowsInEveryScheme) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const FinishedStudy s = finishedStudy(scheme, 4);
        CycleDiagram w(s.outcome.request, s.result, 6);
        ASSERT_EQ(w.tabs()->tabText(2), QStringLiteral("Баланс"));
        ASSERT_EQ(w.tabs()->tabText(3), QStringLiteral("Эксергия"));
        ExergyView* view = w.exergyView();
        ASSERT_EQ(w.tabs()->widget(3), view);
        ASSERT_TRUE(view->exergy().thermal && view->exergy().internal) << scheme;
        // The tab gets the system's decimal separator while the console gets a dot. 15.5 has an
        // exact binary form, so the value read back can be compared without a tolerance.
        ASSERT_TRUE(view->applyAmbientText(QStringLiteral("15") + QLocale::system().decimalPoint() + "5"));
        EXPECT_EQ(view->ambient(), 15.5);

        auto console = consoleRows(scheme, 4, 6, QStringLiteral("15.5"));
        // One row names both efficiencies, each in its own cycle's columns.
        const QString efficiencies = QStringLiteral("КПДt / КПДi варианта");
        // Each efficiency has two cells in the csv; joined, ideal before real, they fill the four
        // columns of the table's single row. The two old keys must then go, or the final count of
        // rows would come out two too high.
        console[efficiencies] = console[QStringLiteral("КПДt варианта")] + console[QStringLiteral("КПДi варианта")];
        console.erase(QStringLiteral("КПДt варианта"));
        console.erase(QStringLiteral("КПДi варианта"));
        const QTableWidget* t = view->table();
        ASSERT_GT(t->rowCount(), 8);
        int compared = 0;
        for (int r = 0; r < t->rowCount(); ++r) {
            const QString label = t->item(r, 0)->text();
            // A label the console lacks has to stop the test here, before the iterator is
            // dereferenced. The check for four cells likewise guards the index c - 1 below.
            const auto found = console.find(label);
            ASSERT_NE(found, console.end()) << scheme << " " << label.toStdString();
            ASSERT_EQ(found->second.size(), 4) << label.toStdString();
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(t->item(r, c)->text(), found->second[c - 1])
                    << "scheme " << scheme << ", " << label.toStdString() << ", column " << c;
            ++compared;
        }
        // The loop proves that each table row exists in the console's output; equal counts add the
        // other direction, that no console row is left out of the table.
        EXPECT_EQ(compared, static_cast<int>(console.size())) << scheme;
    }
}

TEST(DiagramExergy, AmbientIsTakenWithTheDecimalCommaAndRefusedAtTheCondensingTemperature) {
    const FinishedStudy s = finishedStudy(6, 4);
    CycleDiagram w(s.outcome.request, s.result, 3);
    ExergyView* view = w.exergyView();
    EXPECT_EQ(view->ambient(), 20);
    // Kept as a plain number, so it still holds the value for 20 °C after the view has
    // recalculated for another temperature.
    const double warm = view->exergy().internal->condenser;

    std::vector<QString> boxes;
    // The hook writes into a local vector by reference, so it has to be put back before the test
    // returns. Until then the checks are EXPECTs: a failed ASSERT would leave early with the hook
    // still set.
    const ui::MessageHook previous =
        ui::setMessageHook([&](const QString&, const QString& text, ui::MessageKind) { boxes.push_back(text); });
    const QString sep = QLocale::system().decimalPoint();
    view->ambientField()->setText("7" + sep + "25");
    // QLineEdit::setText does not emit editingFinished, so the test emits the signal that Enter or
    // leaving the field would cause.
    emit view->ambientField()->editingFinished();
    EXPECT_EQ(view->ambient(), 7.25);
    EXPECT_GT(view->exergy().internal->condenser, warm);  // colder water: more of the heat is exergy
    EXPECT_EQ(view->ambientField()->text(), "7" + sep + "25");

    // One input for each kind of refusal: 46 is just above the 45.8 °C at which steam condenses at
    // 0.01 MPa, -3 is below zero, and the word is no number. After each one both the value and the
    // text return to the last accepted 7.25.
    for (const QString& refused : {QStringLiteral("46"), QStringLiteral("-3"), QStringLiteral("тепло")}) {
        view->ambientField()->setText(refused);
        emit view->ambientField()->editingFinished();
        EXPECT_EQ(view->ambient(), 7.25) << refused.toStdString();
        EXPECT_EQ(view->ambientField()->text(), "7" + sep + "25");
    }
    ui::setMessageHook(previous);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], QStringLiteral("Ошибка в задании t0. Температура окружающей среды не ниже "
                                       "температуры конденсации"));
    EXPECT_EQ(boxes[1], QStringLiteral("Ошибка в задании t0. Температура окружающей среды должна быть выше 0 °C"));
    EXPECT_FALSE(boxes[2].isEmpty());
}

TEST(DiagramExergy, ChartDrawsEveryDestructionWithTheCondensersShareApart) {
    const FinishedStudy s = finishedStudy(9, 4);
    CycleDiagram w(s.outcome.request, s.result, 2);
    const ExergyChart::Bars& bars = w.exergyView()->chart()->bars();
    ASSERT_GE(bars.names.size(), 5);
    EXPECT_FALSE(bars.names.contains(QStringLiteral("Конденсатор")));
    const study::PassExergy& real = *w.exergyView()->exergy().internal;
    // Exact comparison of doubles: the bars must carry the very numbers of the analysis, neither
    // rounded nor scaled for drawing.
    EXPECT_EQ(bars.realCondenser, real.condenser);
    EXPECT_EQ(bars.realSupplied, real.supplied);
    EXPECT_EQ(bars.idealCondenser, w.exergyView()->exergy().thermal->condenser);
    // Every destruction worth a hundredth is drawn, in the steam's order.
    QStringList expected;
    // 0.005 is the smallest value that rounds to 0.01 at two decimals; a destruction of 0.004
    // would read as 0.00 and is not demanded of the chart.
    for (const study::ExergyLine& l : real.lines)
        if (study::isDestruction(l.kind) && l.value >= 0.005) expected << QString::fromStdString(l.name);
    const QStringList& drawn = bars.names;
    for (const QString& name : expected) EXPECT_TRUE(drawn.contains(name)) << name.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("ЦНД")));
    EXPECT_FALSE(drawn.contains(QStringLiteral("Потеря давления ЦВД–С1")));  // no dPспп: nothing lost

    QImage image(800, 500, QImage::Format_RGB32);
    QPainter p(&image);
    // The static paint needs no visible window, so the chart goes straight onto an image whose
    // pixels can be counted. The painter is ended before they are read.
    ExergyChart::paint(p, QRectF(0, 0, 800, 500), bars, QLocale(QLocale::Russian));
    p.end();
    // The largest loss, the LP cylinder's, spans the plot: much red is drawn.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ui::kRealBarColour) ++red;
    // Pixels of exactly the bar colour are counted, so blended edges don't add to the sum. The
    // image has 800 x 500 = 400000 pixels, and the threshold is half a percent of them.
    EXPECT_GT(red, 2000);
}

TEST(DiagramExergy, VariantWithoutPumpWorkSaysWhyInTheTab) {
    study::StudyInput in;
    in.selection = {4, 4, 1.0, 0.0, 1.2};
    // The study is run by hand here because the selection itself differs from the usual one.
    // runStudy returns the outcome and fills the result through its last argument, and the window
    // needs both.
    FinishedStudy s;
    s.outcome = study::runStudy(in, ",", s.result);
    CycleDiagram w(s.outcome.request, s.result, 2);
    EXPECT_EQ(w.exergyView()->failure(),
              QStringLiteral("Эксергетический анализ выполняется только с учетом работы насосов"));
    EXPECT_EQ(w.exergyView()->table()->item(0, 1)->text(), QStringLiteral("не рассчитан"));
}

}  // namespace

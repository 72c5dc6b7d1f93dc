// The windows on the screens a lab has (a 1024 × 768 projector, 1280 × 720
// and 1366 × 768 laptops), under a window manager that frames them as a
// student's desktop does: the main window's buttons all on the screen and
// the results brought into view; the cycle window, the help and the test
// window each inside the screen, their tables reachable by their own scroll
// bars, and every question of the bank shown whole in the test window.
#include "StudentWindow.h"

#include "BalanceView.h"
#include "CycleDiagram.h"
#include "CycleDiagramPlot.h"
#include "EfficiencyChart.h"
#include "FinishedStudy.h"
#include "ReferenceDocs.h"
#include "StatePointTable.h"
#include "TfmControl.h"
#include "quiz/Random.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

namespace {

QRect globalRect(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

std::string text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

// A window is inside the screen once the window manager has framed it and
// the window has fitted itself to that frame.
QRect frameOf(const QWidget* window) {
    // The platform's frame, asked afresh; the widget's copy may lag.
    return window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
}

bool framedInside(const QWidget* window) {
    const QRect frame = frameOf(window);
    return window->isVisible() && frame != window->geometry() &&
           window->screen()->availableGeometry().contains(frame);
}

void expectFramedInside(QWidget* window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return framedInside(window); }, 5000))
        << window->objectName().toStdString() << ": frame " << text(frameOf(window)) << " on a screen of "
        << text(window->screen()->availableGeometry());
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// The last row and the last column of a table come into view by its own
// scroll bars, under its header row.
void expectLastCellReachable(QTableWidget* table) {
    SCOPED_TRACE(table->objectName().toStdString());
    ASSERT_GT(table->rowCount(), 0);
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect cell = table->visualRect(table->model()->index(table->rowCount() - 1, table->columnCount() - 1));
    EXPECT_TRUE(table->viewport()->rect().contains(cell))
        << "last cell " << text(cell) << " in a view of " << text(table->viewport()->rect());
    EXPECT_TRUE(table->horizontalHeader()->isVisible());
    EXPECT_GT(table->horizontalHeader()->height(), 0);
    EXPECT_FALSE(table->viewport()->visibleRegion().isEmpty());
}

// With TERBA_SCREENSHOTS naming a folder, the screen as the student sees
// it at this step, for a person to look at.
void snapshot(const QWidget* on, const char* name) {
    const QString folder = qEnvironmentVariable("TERBA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    const QRect s = on->screen()->geometry();
    on->screen()->grabWindow(0).save(QDir(folder).filePath(
        QStringLiteral("%1-%2x%3.png").arg(QString::fromLatin1(name)).arg(s.width()).arg(s.height())));
}

class InOrder final : public quiz::Random {
public:
    int uniform(int, int hi) override { return hi; }
};

class Screens : public StudentWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StudentWindow::SetUp());
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("DopFile")));
        for (const char* file : {"DopFile/TestVopr.txt", "TERBA_KPD.html"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TERBA_STAGE_DIR "/") + QString::fromLatin1(file),
                                    QString::fromLatin1(file)))
                << file;
    }
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w.get() && top->isVisible()) top->close();
        StudentWindow::TearDown();
    }
    QRect screen() const { return w->screen()->availableGeometry(); }
};

TEST_F(Screens, MainWindow_EveryButtonOnTheScreen_ResultsAndChartBroughtIntoView) {
    openShown();
    ASSERT_NO_FATAL_FAILURE(expectFramedInside(w.get()));
    const QRect window = globalRect(w.get());
    const QWidget* bar = child<QWidget>(QStringLiteral("ButtonBar"));
    const QList<QPushButton*> buttons = bar->findChildren<QPushButton*>();
    EXPECT_EQ(buttons.size(), 11);
    for (const QPushButton* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(window.contains(globalRect(b))) << text(globalRect(b)) << " in " << text(window);
        EXPECT_TRUE(screen().contains(globalRect(b)));
        // A caption cut by a button too narrow for it would not read.
        EXPECT_GE(b->width(), b->sizeHint().width());
    }

    auto* scroll = child<QScrollArea>(QStringLiteral("ClientScroll"));
    const QRect view = globalRect(scroll->viewport());
    button("BB_Ok")->click();
    ASSERT_FALSE(button("BB_Ok")->isEnabled());
    QApplication::processEvents();
    ResultsTable* t = table();
    QRect firstRow;
    for (int c = 0; c < t->columnCount(); ++c) firstRow |= t->visualRect(t->model()->index(1, c));
    const QRect row(t->viewport()->mapToGlobal(firstRow.topLeft()), firstRow.size());
    EXPECT_TRUE(view.contains(row)) << "the first row " << text(row) << " in a view of " << text(view);
    snapshot(w.get(), "main-ok");

    button("BtLine")->click();
    QApplication::processEvents();
    auto* chart = child<EfficiencyChart>(QStringLiteral("Chart1"));
    ASSERT_TRUE(chart->isVisible());
    const QRect plot = chart->mapFromScene(chart->chart()->plotArea()).boundingRect();
    const QRect plotOnScreen(chart->mapToGlobal(plot.topLeft()), plot.size());
    EXPECT_TRUE(view.contains(plotOnScreen)) << "the plot " << text(plotOnScreen) << " in a view of " << text(view);
    snapshot(w.get(), "main-line");
}

TEST_F(Screens, CycleWindow_InsideTheScreen_EveryTabInView_TablesScrollToTheirLastRow) {
    openShown();
    // The scheme of the most state points and balance lines; its first
    // variant computes with the defaults.
    pick("RadioButton1");
    button("BB_Ok")->click();
    ASSERT_FALSE(button("BB_Ok")->isEnabled());
    ASSERT_TRUE(w->result().KPDi[1].has_value());
    w->openVariantCycle(1);
    auto* cycle = qobject_cast<CycleDiagram*>(shownWindow(QStringLiteral("fmCycle")));
    ASSERT_NE(cycle, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFramedInside(cycle));
    const QRect window = globalRect(cycle);
    for (int tab = 0; tab < cycle->tabs()->count(); ++tab) {
        SCOPED_TRACE(cycle->tabs()->tabText(tab).toStdString());
        cycle->tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        const QWidget* page = cycle->tabs()->currentWidget();
        EXPECT_TRUE(window.contains(globalRect(page))) << text(globalRect(page)) << " in " << text(window);
        // A diagram worth the name, not squeezed to a strip.
        EXPECT_GE(page->width(), 400);
        EXPECT_GE(page->height(), 300);
        snapshot(cycle, QStringLiteral("cycle-tab%1").arg(tab + 1).toLatin1().constData());
    }
    // The diagrams' titles, efficiencies included, break into lines that
    // fit the diagram rather than being cut.
    for (const CycleDiagramPlot* plot : {cycle->tsPlot(), cycle->hsPlot()}) {
        const QString title = plot->chart()->title();
        EXPECT_TRUE(title.contains(QStringLiteral("КПДt = "))) << title.toStdString();
        const QFontMetrics fm(plot->chart()->titleFont());
        for (const QString& line : title.split(QStringLiteral("<br>")))
            EXPECT_LE(fm.horizontalAdvance(line), plot->width()) << line.toStdString();
    }
    EXPECT_TRUE(window.contains(globalRect(cycle->pointTable())));
    ASSERT_NO_FATAL_FAILURE(expectLastCellReachable(cycle->pointTable()));
    cycle->tabs()->setCurrentWidget(cycle->balanceView());
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectLastCellReachable(cycle->balanceView()->table()));
}

// The report draws the cycle window into an image at its own size, which
// no screen may make smaller.
TEST_F(Screens, CycleWindowDrawnForTheReport_KeepsItsSize) {
    const FinishedStudy study = finishedStudy(9, 4);
    CycleDiagram cycle(study.outcome.request, study.result, 1);
    cycle.setAttribute(Qt::WA_DontShowOnScreen);
    cycle.resize(1400, 820);
    cycle.show();
    QApplication::processEvents();
    EXPECT_EQ(cycle.size(), QSize(1400, 820));
    cycle.hide();
}

TEST_F(Screens, HelpWindow_InsideTheScreen) {
    openShown();
    ui::showHelp(w.get(), 1);
    QWidget* help = shownWindow(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFramedInside(help));
    snapshot(help, "help");
}

// A dialog without a fit of its own (the report's, a message box) is kept
// inside the screen: a larger one made smaller, one over the edge moved in.
TEST_F(Screens, OtherDialogs_LargerOrOverTheEdge_KeptInsideTheScreen) {
    openShown();
    QDialog large(w.get());
    large.setObjectName(QStringLiteral("Large"));
    large.resize(1500, 900);
    large.show();
    ASSERT_NO_FATAL_FAILURE(expectFramedInside(&large));
    EXPECT_LE(large.width(), screen().width());

    QDialog edge(w.get());
    edge.setObjectName(QStringLiteral("OverTheEdge"));
    edge.resize(300, 200);
    edge.move(screen().right() - 100, screen().bottom() - 50);
    edge.show();
    ASSERT_NO_FATAL_FAILURE(expectFramedInside(&edge));
    EXPECT_EQ(edge.size(), QSize(300, 200));
}

// Every line of the question and of each option within what the widget
// shows, measured with the widget's own font.
void expectQuestionWhole(const QWidget* window, const QPlainTextEdit* memo, const QGroupBox* group) {
    const QRect inside = window->rect();
    EXPECT_TRUE(inside.contains(QRect(memo->mapTo(window, QPoint(0, 0)), memo->size())));
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "the question scrolls";
    const int margin = static_cast<int>(memo->document()->documentMargin());
    const QRect lines = memo->fontMetrics().boundingRect(
        QRect(0, 0, memo->viewport()->width() - 2 * margin, 1 << 20), Qt::TextWordWrap, memo->toPlainText());
    EXPECT_LE(lines.height(), memo->viewport()->height() - margin) << "the question's lines";
    EXPECT_TRUE(inside.contains(QRect(group->mapTo(window, QPoint(0, 0)), group->size())));
    const QList<QRadioButton*> options = group->findChildren<QRadioButton*>();
    EXPECT_GE(options.size(), 2);
    for (const QRadioButton* b : options) {
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_TRUE(b->isVisible());
        // The whole option shows: no parent cuts it.
        EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << text(b->geometry()) << " in a group of " << text(group->geometry()) << " in a window of "
        << text(window->geometry());
        QStyleOptionButton o;
        o.initFrom(b);
        const int textLeft = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &o, b) +
                             b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &o, b);
        const QRect need = b->fontMetrics().boundingRect(QRect(0, 0, b->width() - textLeft - 2, 1 << 20),
                                                         Qt::TextWordWrap, b->text());
        EXPECT_LE(need.height(), b->height()) << "the option's lines at " << b->width() << " pixels";
    }
}

TEST_F(Screens, TestWindow_InsideTheScreen_EveryQuestionOfTheBankWhole_StandardSizeAtClose) {
    openShown();
    TfmControl quiz(w.get());
    quiz.setRandom(std::make_unique<InOrder>());
    QFile bank(QStringLiteral("DopFile/TestVopr.txt"));
    ASSERT_TRUE(bank.open(QIODevice::ReadOnly));
    const int questions = bank.readLine().trimmed().toInt();
    ASSERT_GT(questions, 50);
    auto* count = quiz.findChild<QLineEdit*>(QStringLiteral("LEd_SadKolVopr"));
    auto* memo = quiz.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* group = quiz.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"));
    auto* answer = quiz.findChild<QPushButton*>(QStringLiteral("ButOtwet"));
    ASSERT_TRUE(count && memo && group && answer);
    count->setText(QString::number(questions));

    int shown = 0;
    QSize largest;
    QTimer::singleShot(0, &quiz, [&] {
        ASSERT_NO_FATAL_FAILURE(expectFramedInside(&quiz));
        EXPECT_EQ(quiz.size(), QSize(716, 413));
        quiz.findChild<QPushButton*>(QStringLiteral("ButPusk"))->click();
        // A window that grows for a long question is as large as it asked
        // once the window manager has agreed to the size.
        auto settled = [&] {
            for (const QRadioButton* b : group->findChildren<QRadioButton*>())
                if (b->visibleRegion().boundingRect() != b->rect()) return false;
            return memo->verticalScrollBar()->maximum() == 0 && framedInside(&quiz);
        };
        while (answer->isEnabled()) {
            (void)QTest::qWaitFor(settled, 3000);  // the checks below say what is wrong
            SCOPED_TRACE(memo->toPlainText().toStdString());
            EXPECT_TRUE(framedInside(&quiz)) << text(frameOf(&quiz));
            expectQuestionWhole(&quiz, memo, group);
            if (quiz.height() > largest.height()) snapshot(&quiz, "test-longest");
            largest = largest.expandedTo(quiz.size());
            ++shown;
            answer->click();
        }
        quiz.reject();
    });
    quiz.showModal();
    EXPECT_EQ(shown, questions);
    EXPECT_EQ(quiz.size(), QSize(716, 413));
    std::cout << "[          ] largest test window " << largest.width() << "x" << largest.height() << "\n";
}

}  // namespace

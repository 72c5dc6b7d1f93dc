// The cycle window of one variant, offscreen: its title, both diagrams'
// series and names, the table of state points in the Russian number
// format, copying, saving, and variants whose real pass stopped.
#include "TestLocaleQt.h"
#include "ChartSaver.h"
#include "CycleDiagram.h"
#include "CycleDiagramPlot.h"
#include "FinishedStudy.h"
#include "StatePointTable.h"

#include "study/Study.h"
#include "cycles/Schemes.h"
#include "study/WindowTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The Russian locale groups thousands with a no-break space, which is removed here because the
// window writes no groups: 2784.56 with two decimals becomes "2784,56".
QString ru(double v, int decimals) { return QLocale(QLocale::Russian).toString(v, 'f', decimals).remove(QChar(0xA0)); }

// Each test calls open before it touches w, which is null until then. Members are destroyed in
// reverse order, so the window goes before the study it was made from.
class DiagramWindow : public ::testing::Test {
protected:
    // Runs a study with the given field changes and shows the window of one variant. A failed
    // ASSERT in here returns from open alone, so the test that called it would carry on.
    void open(int scheme, int argument, int variant, const study::FieldTexts& changes = {},
              double freshSteam = 1.0) {
        study_ = finishedStudy(scheme, argument, changes, freshSteam);
        w = std::make_unique<CycleDiagram>(study_.outcome.request, study_.result, variant);
        w->show();
        // Waits until the window is really on screen, since sizes and label positions are read
        // afterwards and depend on the layout being done.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // The range from passRows is half open: first is the pass's first point and last is one past
    // its final point. A name that is not in the pass gives -1, which is no valid row.
    int rowOf(const QString& pass, const QString& name) const {
        const auto [first, last] = w->pointTable()->passRows(pass);
        for (int r = first; r < last; ++r)
            if (w->pointTable()->cellText(r, 0) == name) return r;
        return -1;
    }

    FinishedStudy study_;
    std::unique_ptr<CycleDiagram> w;
};

TEST_F(DiagramWindow, TitleNamesVariantArgumentSchemeAndBothEfficiencies) {
    open(4, 4, 5);
    const study::StudyResult& r = study_.result;
    // The result's arrays are indexed by the variant number itself, so [5] is variant 5.
    // Efficiencies are kept as fractions and shown in percent: 0.3512 would read "35,12 %".
    const QString expected = QStringLiteral("Цикл варианта 5: Pр = %1 МПа; ЦВД+ С+ ЦНД; КПДt = %2 %, КПДi = %3 %")
                                 .arg(ru(r.Prasd[5], 3), ru(100 * *r.KPDt[5], 2), ru(100 * *r.KPDi[5], 2));
    EXPECT_EQ(testsupport::inRussianWriting(w->titleText()), expected);
    EXPECT_EQ(testsupport::inRussianWriting(w->windowTitle()), expected);
    EXPECT_TRUE(w->tsPlot()->chart()->title().contains(QStringLiteral("КПДt = ")));
    EXPECT_EQ(w->tabs()->tabText(0), QStringLiteral("T-s диаграмма"));
    EXPECT_EQ(w->tabs()->tabText(1), QStringLiteral("h-s диаграмма"));
    // The variant as the run kept it, bit for bit.
    EXPECT_EQ(w->cycleResult().KPDt, r.KPDt[5]);
    EXPECT_EQ(w->cycleResult().KPDi, r.KPDi[5]);
}

// The tabs, the table's headers and its passes' titles are the study's
// window texts, which the browser page renders too.
TEST_F(DiagramWindow, FixedTextsAreTheStudysWindowTexts) {
    open(4, 4, 5);
    namespace wt = study::window;
    const char* tabs[] = {wt::kTsTab, wt::kHsTab, wt::kBalanceTab, wt::kExergyTab};
    // The counts are asserted before the loops because the loops index the array of expected texts
    // by the widget's own count; an extra tab or column would read past its end.
    ASSERT_EQ(w->tabs()->count(), static_cast<int>(std::size(tabs)));
    for (int k = 0; k < w->tabs()->count(); ++k) EXPECT_EQ(w->tabs()->tabText(k), QString::fromUtf8(tabs[k])) << k;
    const StatePointTable* t = w->pointTable();
    ASSERT_EQ(t->columnCount(), static_cast<int>(std::size(wt::kPointColumns)));
    for (int c = 0; c < t->columnCount(); ++c)
        EXPECT_EQ(t->horizontalHeaderItem(c)->text(), QString::fromUtf8(wt::kPointColumns[c].header)) << c;
    for (const char* pass : {wt::kRealCycle, wt::kIdealCycle}) {
        const auto [first, last] = t->passRows(QString::fromUtf8(pass));
        ASSERT_GT(last, first) << pass;
        // A pass's title stands in the row directly above its first point, hence first - 1.
        EXPECT_EQ(t->cellText(first - 1, 0), QString::fromUtf8(pass));
    }
}

TEST_F(DiagramWindow, TemperatureArgumentInDegrees) {
    // Argument 6 sweeps a temperature, so the title must switch to °C and one decimal, where the
    // pressure argument above has MPa and three.
    open(2, 6, 15);
    EXPECT_TRUE(testsupport::inRussianWriting(w->titleText()).startsWith(QStringLiteral("Цикл варианта 15: Tпп = 600,0 °C; ЦВД+ газ-вый ПП+ ЦНД;")))
        << w->titleText().toStdString();
}

TEST_F(DiagramWindow, BothDiagramsHoldDomeCyclesAndNamedPoints) {
    open(9, 4, 8);
    const tabl1::StatePointLog& log = w->points();
    for (CycleDiagramPlot* plot : {w->tsPlot(), w->hsPlot()}) {
        // The same checks run on both plots; this flag picks the expected vertical quantity,
        // temperature on T-s and enthalpy on h-s.
        const bool ts = plot->axes() == CycleDiagramPlot::Axes::Ts;
        ASSERT_TRUE(plot->domeSeries());
        EXPECT_GT(plot->domeSeries()->count(), 200);
        EXPECT_EQ(plot->domeSeries()->name(), QStringLiteral("Линия насыщения"));
        // The dome's top: the critical point on T-s, the steam's greatest
        // enthalpy, 2803.3 kJ/kg near 3 MPa, on h-s.
        double top = 0;
        for (const QPointF& p : plot->domeSeries()->points()) top = std::max(top, p.y());
        // The critical point is itself a point of the curve, so its temperature is held to 1e-9.
        // The greatest enthalpy lies somewhere between calculated points, so the highest of them
        // may miss it slightly and gets 0.1 kJ/kg.
        EXPECT_NEAR(top, ts ? 373.946 : 2803.3, ts ? 1e-9 : 0.1);

        // Scheme 9: the loop and four side streams in each pass.
        ASSERT_EQ(plot->realSeries().size(), 5);
        ASSERT_EQ(plot->idealSeries().size(), 5);
        EXPECT_EQ(plot->realSeries()[0]->objectName(), QStringLiteral("RealCycle"));
        EXPECT_GT(plot->realSeries()[0]->count(), 100);
        EXPECT_EQ(plot->realSeries()[0]->pen().color(), QColor(Qt::red));
        EXPECT_EQ(plot->realSeries()[0]->pen().style(), Qt::SolidLine);
        EXPECT_EQ(plot->idealSeries()[0]->pen().style(), Qt::DashLine);
        // Both passes share the cycle's colour and differ by line style alone, solid for the real
        // cycle and dashed for the ideal one.
        EXPECT_EQ(plot->idealSeries()[0]->pen().color(), QColor(Qt::red));

        // Every state drawn where its s and t (or h) put it, and named there.
        const QList<QGraphicsSimpleTextItem*>& labels = plot->pointLabels();
        // Labels, points and names go by the same index, and the loops below depend on it: label k
        // belongs to point k of the scatter series.
        ASSERT_EQ(labels.size(), plot->pointSeries()->count());
        QStringList names;
        for (int k = 0; k < labels.size(); ++k) names << plot->pointName(k);
        for (const char* name : {"Свежий пар", "Камера отбора", "Выход ЦВД", "После С1", "Сепарат С1",
                                 "После ПП1", "После ПП2", "Выход ЦСД", "После С2", "Выход ЦНД",
                                 "Конденсатор", "Питательная вода"})
            EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
        for (int k = 0; k < labels.size(); ++k) {
            // Looks up the state by its label in the real pass. Its coordinates are then compared
            // without tolerance, because the plot has to place the point at the logged values
            // themselves.
            const auto it = std::find_if(log.internal.begin(), log.internal.end(), [&](const tabl1::StatePoint& p) {
                return QString::fromStdString(p.name) == plot->pointName(k);
            });
            ASSERT_NE(it, log.internal.end());
            const QPointF at = plot->pointSeries()->at(k);
            EXPECT_EQ(at.x(), *it->s);
            EXPECT_EQ(at.y(), ts ? *it->t : it->h);
            EXPECT_TRUE(labels[k]->isVisible());
        }
        // No name covers another.
        for (int a = 0; a < labels.size(); ++a)
            for (int b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(labels[a]->sceneBoundingRect().intersects(labels[b]->sceneBoundingRect()))
                    << labels[a]->text().toStdString() << " / " << labels[b]->text().toStdString();
        // Axes from zero past everything drawn.
        EXPECT_EQ(plot->axisX()->min(), 0);
        // 9.1555 is the entropy of saturated steam at 0.01 °C, the far right end of the dome, so
        // the axis must reach at least that far for the dome to fit.
        EXPECT_GE(plot->axisX()->max(), 9.1555);
        EXPECT_EQ(plot->axisX()->titleText(), QStringLiteral("s, кДж/(кг·К)"));
        EXPECT_EQ(plot->axisY()->titleText(), ts ? QStringLiteral("t, °C") : QStringLiteral("h, кДж/кг"));
    }
}

TEST_F(DiagramWindow, RankineCycleInTheRankineBlue) {
    open(1, 1, 1);
    EXPECT_EQ(w->tsPlot()->realSeries()[0]->pen().color(), QColor(Qt::blue));
    // The simple Rankine cycle has no side streams, so the closed main loop is its single line.
    EXPECT_EQ(w->tsPlot()->realSeries().size(), 1);
}

TEST_F(DiagramWindow, TableShowsEveryPointInTheRussianFormat) {
    open(4, 4, 5);
    const tabl1::StatePointLog& log = w->points();
    const StatePointTable* t = w->pointTable();
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), QStringLiteral("Точка"));
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("p, МПа"));
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("t, °C"));
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("h, кДж/кг"));
    EXPECT_EQ(t->horizontalHeaderItem(4)->text(), QStringLiteral("s, кДж/(кг·К)"));
    EXPECT_EQ(t->horizontalHeaderItem(5)->text(), QStringLiteral("x"));
    EXPECT_EQ(t->horizontalHeaderItem(6)->text(), QStringLiteral("Доля расхода"));
    // One title row for each of the two passes, plus one row for each logged state.
    EXPECT_EQ(t->rowCount(), 2 + static_cast<int>(log.internal.size() + log.thermal.size()));
    EXPECT_EQ(t->cellText(0, 0), QStringLiteral("Действительный цикл"));

    const QString real = QStringLiteral("Действительный цикл"), ideal = QStringLiteral("Идеальный цикл");
    // Runs the same comparison over both passes, pairing each title with its list of states; the
    // table must keep the order of the log, since row first + k is compared with state k.
    for (const auto& [pass, points] : {std::pair{real, &log.internal}, std::pair{ideal, &log.thermal}}) {
        const auto [first, last] = t->passRows(pass);
        ASSERT_EQ(last - first, static_cast<int>(points->size()));
        EXPECT_EQ(t->cellText(first - 1, 0), pass);
        for (int k = 0; k < last - first; ++k) {
            const tabl1::StatePoint& p = (*points)[static_cast<std::size_t>(k)];
            const int r = first + k;
            EXPECT_EQ(t->cellText(r, 0), QString::fromStdString(p.name));
            EXPECT_EQ(testsupport::inRussianWriting(t->cellText(r, 1)), ru(p.p, 4));
            EXPECT_EQ(testsupport::inRussianWriting(t->cellText(r, 2)), ru(*p.t, 2));
            EXPECT_EQ(testsupport::inRussianWriting(t->cellText(r, 3)), ru(p.h, 2)) << p.name;  // no digit groups: "2784,56"
            EXPECT_EQ(testsupport::inRussianWriting(t->cellText(r, 4)), ru(*p.s, 4));
            // A state without a steam quality leaves its cell empty; a zero there would claim
            // saturated water.
            EXPECT_EQ(testsupport::inRussianWriting(t->cellText(r, 5)), p.x ? ru(*p.x, 4) : QString());
            EXPECT_EQ(testsupport::inRussianWriting(t->cellText(r, 6)), ru(p.flow, 4));
        }
    }
    const int steam = rowOf(real, QStringLiteral("После С"));
    EXPECT_EQ(testsupport::inRussianWriting(t->cellText(steam, 5)), QStringLiteral("1,0000"));
    EXPECT_EQ(testsupport::inRussianWriting(t->cellText(rowOf(real, QStringLiteral("Конденсатор")), 1)), QStringLiteral("0,0100"));
    // The water behind the pump has no steam quality, so this is a concrete case of the empty
    // cell.
    EXPECT_EQ(t->cellText(rowOf(real, QStringLiteral("После насоса")), 5), QString());
    EXPECT_FALSE(t->cellText(rowOf(real, QStringLiteral("Выход ЦНД")), 3).contains(QChar(' ')));
}

TEST_F(DiagramWindow, CtrlCCopiesTheSelectedBlockUnderItsHeaders) {
    open(1, 1, 3);
    StatePointTable* t = w->pointTable();
    const auto [first, last] = t->passRows(QStringLiteral("Действительный цикл"));
    // The range is given as top, left, bottom, right: two rows by three columns. Neither the
    // second pass nor the columns from enthalpy on may appear in the copied text.
    t->setRangeSelected(QTableWidgetSelectionRange(first, 0, first + 1, 2), true);
    // Cleared beforehand, so that text left by something else can't make the comparison pass.
    QApplication::clipboard()->clear();
    QTest::keySequence(t, QKeySequence::Copy);
    // The expected block is tab separated, starts with the headers of the selected columns alone,
    // and ends each row with a newline, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Точка\tp, МПа\tt, °C\n") + t->cellText(first, 0) + "\t" + t->cellText(first, 1) +
                  "\t" + t->cellText(first, 2) + "\n" + t->cellText(first + 1, 0) + "\t" +
                  t->cellText(first + 1, 1) + "\t" + t->cellText(first + 1, 2) + "\n");
    EXPECT_TRUE(testsupport::inRussianWriting(QApplication::clipboard()->text()).contains(QStringLiteral("Свежий пар\t6,2857\t")));
}

// Superheated steam of 290 °C stays superheated down to 4.5 MPa in the real
// expansion: the separator stops the real pass, the ideal one is drawn.
TEST_F(DiagramWindow, StoppedRealPassShowsTheIdealCycleAndTheReason) {
    // Five variants from 4 to 5 MPa are 0.25 MPa apart, so variant 3 separates at 4 + 2 · 0.25 =
    // 4.5 MPa.
    open(4, 4, 3, {{"T0", "290"}, {"PrasdMin", "4"}, {"PrasdMax", "5"}, {"Nvar", "5"}}, 2.0);
    ASSERT_TRUE(w->points().internal.empty());
    ASSERT_FALSE(w->points().thermal.empty());
    // The whole list is compared, so the reason must be reported once and nothing else may come
    // with it.
    EXPECT_EQ(w->messages(), QStringList{QStringLiteral("Ошибка в задании Pразд. Перед сепаратором перегретый пар")});
    EXPECT_TRUE(w->titleText().endsWith(QStringLiteral("КПДi = не рассчитан")));
    EXPECT_EQ(w->pointTable()->cellText(0, 0),
              QStringLiteral("Действительный цикл: Ошибка в задании Pразд. Перед сепаратором перегретый пар"));
    for (CycleDiagramPlot* plot : {w->tsPlot(), w->hsPlot()}) {
        EXPECT_TRUE(plot->realSeries().isEmpty());
        ASSERT_FALSE(plot->idealSeries().isEmpty());
        EXPECT_GT(plot->idealSeries()[0]->count(), 50);
        // With the real pass empty there are no real states to name, yet the points must still be
        // labelled, starting with the fresh steam.
        EXPECT_EQ(plot->pointLabels().front()->text(), QStringLiteral("Свежий пар"));
    }
}

// Every scheme over its default study: nothing drawn or written that is not
// a number.
TEST_F(DiagramWindow, NoSchemeDrawsOrWritesAnythingButNumbers) {
    // Indexed by scheme number; schemes start at 1, so the entry at 0 is a filler. Scheme 7 is
    // swept over argument 8 with its own upper limit, and scheme 3 is given a different fresh
    // steam setting.
    const int argumentOf[10] = {0, 1, 4, 4, 4, 4, 4, 8, 4, 4};
    int drawn = 0;
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        const study::FieldTexts changes = scheme == 7 ? study::FieldTexts{{"PqMax", "5,5"}} : study::FieldTexts{};
        const FinishedStudy s = finishedStudy(scheme, argumentOf[scheme], changes, scheme == 3 ? 2.0 : 1.0);
        for (int v : {1, 8, 15}) {
            // Built without being shown: the series and the table are filled by the constructor,
            // so their contents can be checked without waiting for a window.
            CycleDiagram d(s.outcome.request, s.result, v);
            // A variant the calculator stopped has no real cycle to draw.
            EXPECT_EQ(d.points().internal.empty(), !s.result.KPDi[v]) << scheme << " " << v;
            if (s.result.KPDi[v]) ++drawn;
            for (CycleDiagramPlot* plot : {d.tsPlot(), d.hsPlot()}) {
                EXPECT_EQ(plot->realSeries().isEmpty(), !s.result.KPDi[v]) << scheme << " " << v;
                // The joined list is a new one, so appending the dome leaves the plot's own lists
                // alone.
                QList<QLineSeries*> all = plot->realSeries() + plot->idealSeries();
                all.append(plot->domeSeries());
                for (const QLineSeries* series : all)
                    for (const QPointF& p : series->points())
                        ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << scheme << " " << v;
            }
            const StatePointTable* t = d.pointTable();
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < StatePointTable::kColumns; ++c) {
                    // Lower case lets one search catch each spelling, such as "NaN" or "INF".
                    const QString text = t->cellText(r, c).toLower();
                    EXPECT_FALSE(text.contains(QStringLiteral("nan")) || text.contains(QStringLiteral("inf")))
                        << scheme << " " << v << " " << r << " " << c;
                }
        }
    }
    // Nine schemes with three variants each make 27 windows. A stopped variant skips no check but
    // has no real cycle, so this bound keeps the test from passing on mostly empty drawings.
    EXPECT_GE(drawn, 25);  // of 27
}

// The window works on copies: a later change of the run's result leaves it as it was.
TEST_F(DiagramWindow, LaterChangesOfTheRunDoNotReachTheWindow) {
    open(2, 4, 4);
    const QString title = w->titleText();
    const QString cell = w->pointTable()->cellText(1, 3);
    // Overwrites the very objects the window was opened with. Changing the tab and repainting then
    // makes it draw again, which would bring out any value still read from the run.
    study_.result = study::StudyResult{};
    study_.outcome.request.Scheme = 5;
    w->tabs()->setCurrentIndex(1);
    w->repaint();
    EXPECT_EQ(w->titleText(), title);
    EXPECT_EQ(w->pointTable()->cellText(1, 3), cell);
}

TEST_F(DiagramWindow, SavesBothDiagramsAsPngAndSvg) {
    open(5, 4, 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (CycleDiagramPlot* plot : {w->tsPlot(), w->hsPlot()}) {
        // The plot's tab is brought to the front first, since the size of the picture is compared
        // with the size the plot has at that moment.
        w->tabs()->setCurrentWidget(plot);
        const QString png = dir.filePath(QStringLiteral("d.png")), svg = dir.filePath(QStringLiteral("d.svg"));
        ASSERT_TRUE(plot->saver().savePng(png));
        const QImage image(png);
        // The PNG is measured in device pixels: at a ratio of 2, a plot of 600 x 400 gives a
        // picture of 1200 x 800.
        EXPECT_EQ(image.size(), plot->size() * plot->devicePixelRatio());
        ASSERT_TRUE(plot->saver().saveSvg(svg));
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<title>Цикл варианта 2: ")));
        // A directory that does not exist must give false, so that the caller can tell the user
        // that nothing was saved.
        EXPECT_FALSE(plot->saver().savePng(dir.filePath(QStringLiteral("no/such/dir/d.png"))));

        QMenu menu;
        plot->saver().addActions(menu);
        // Asserted before the actions are taken by index.
        ASSERT_EQ(menu.actions().size(), 2);
        EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Сохранить график как PNG..."));
        EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Сохранить график как SVG..."));
    }
}

TEST_F(DiagramWindow, OpenedWindowDeletesItselfWhenClosed) {
    const FinishedStudy s = finishedStudy(1, 1);
    // A QPointer turns null when its object is destroyed, which is how the test can tell that the
    // window is gone without touching freed memory.
    QPointer<CycleDiagram> d = CycleDiagram::open(s.outcome.request, s.result, 2, nullptr);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    d->close();
    // Closing merely schedules the deletion through deleteLater. No event loop runs in the test,
    // so the deferred delete event is delivered by hand; without this the pointer would still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
}

}  // namespace

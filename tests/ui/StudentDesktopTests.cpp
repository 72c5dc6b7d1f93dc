// The main window, the cycle window and the test window as a student at a
// Russian desktop meets them (offscreen, under the generated ru_RU locale):
// Russian standard dialogs with the fixed captions kept, cell texts shown
// whole, Enter running a study, one box for a run's messages with the rows
// that stopped marked, and the cycle window's keys and point names.
#include "StudentWindow.h"

#include "CycleDiagram.h"
#include "CycleDiagramPlot.h"
#include "FinishedStudy.h"
#include "StatePointTable.h"
#include "TerbaApplication.h"
#include "TfmControl.h"

#include "study/RunMessages.h"
#include "study/Study.h"
#include "cycles/Schemes.h"


#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QLegend>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

namespace {

// --- the toolkit's dialogs ---------------------------------------------------

// The chart's save dialog, as a student opens it from a chart's menu: in
// Russian, and in the folder where the workbooks go.
TEST_F(StudentWindow, ChartSaveDialog_RussianAndInTheResultsFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));

    study::StudyInput in;
    study::StudyResult result;
    const study::StudyOutcome outcome = study::runStudy(in, ",", result);
    CycleDiagram cycle(outcome.request, result, 1);
    QMenu menu;
    cycle.tsPlot()->saver().addActions(menu);
    ASSERT_FALSE(menu.actions().isEmpty());

    QString folder, fileNameCaption;
    QStringList buttons;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        folder = dialog->directory().absolutePath();
        if (const QLabel* l = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))) fileNameCaption = l->text();
        for (const QPushButton* b : dialog->findChildren<QPushButton*>()) buttons << b->text();
        dialog->reject();
    });
    poll.start(50);
    menu.actions().front()->trigger();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    EXPECT_EQ(folder, QDir(home.path()).absoluteFilePath(QStringLiteral("Documents/TERBA")));
    EXPECT_EQ(fileNameCaption, QStringLiteral("&Имя файла:"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(u'|').toStdString();
}

TEST_F(StudentWindow, EditFieldMenuSpeaksRussian) {
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList actions;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) actions << a->text();
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                            [](const QString& a) { return a.startsWith(QStringLiteral("Выделить всё")); }))
        << actions.join(u'|').toStdString();
}

// The captions the window fixes stay as they are under the translation.
TEST_F(StudentWindow, FixedCaptionsStayUnderTheTranslation) {
    openShown();
    const char* captions[][2] = {{"BB_Ok", "OK"},       {"Bt_Clear", "Clear"}, {"BtLine", "Line"},
                                 {"BtSxem", "Scheme"},  {"BtExcel", "Excel"},  {"BitHELP", "Help"},
                                 {"Bt_Control", "Test"}, {"BitBtn3", "&Close"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(button(name)->text(), QString::fromLatin1(caption)) << name;
    TfmControl quiz(w.get());
    const QPushButton* close = quiz.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));
}

// --- the results table ---------------------------------------------------------

// Room the item view keeps on each side of a cell's text.
int textMargin(const QWidget* view) { return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1; }

void expectEveryCellWhole(ResultsTable* t) {
    const QFontMetrics fm(t->font());
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString text = t->cellText(r, c);
            EXPECT_GE(t->columnWidth(c), fm.horizontalAdvance(text) + 2 * textMargin(t))
                << "row " << r << " column " << c << " '" << text.toStdString() << "'";
        }
    // Every row in view, with a sideways scroll bar if there is one.
    const int last = t->rowViewportPosition(t->rowCount() - 1) + t->rowHeight(t->rowCount() - 1);
    EXPECT_LE(last, t->viewport()->height());
}

// The widest texts the cell rule makes in each column: a negative value with
// as many whole digits as the fixed form allows, and the signed scientific
// form with two- and three-digit exponents.
TEST_F(StudentWindow, WidestCellTexts_ShowWhole) {
    openShown();
    ResultsTable* t = table();
    for (int c = 1; c <= study::kResultColumns; ++c) {
        const study::ColumnFormat& f = study::columnFormat(c);
        const double widestFixed = -(std::pow(10.0, f.P) - 1);
        const std::string texts[] = {study::fixedText(widestFixed, f.D, f.P, ","),
                                     study::fixedText(-1.2345678e4 * std::pow(10.0, f.P), f.D, f.P, ","),
                                     study::fixedText(-9.87654321e99 * 10, f.D, f.P, ",")};
        ASSERT_EQ(texts[0].front(), '-');
        ASSERT_NE(texts[1].find('E'), std::string::npos) << texts[1];
        ASSERT_NE(texts[2].find("E+100"), std::string::npos) << texts[2];
        for (int k = 0; k < 3; ++k) t->setCellText(1 + k, c, QString::fromStdString(texts[k]));
    }
    expectEveryCellWhole(t);
    EXPECT_TRUE(t->horizontalScrollBar()->isVisibleTo(t));
    // The chart area starts below the grown table.
    EXPECT_GT(child<QWidget>(QStringLiteral("Image1"))->geometry().top(), t->geometry().bottom());

    // Clear sizes the columns to what is left: the table fits its width again.
    button("BB_Ok")->click();
    button("Bt_Clear")->click();
    EXPECT_FALSE(t->horizontalScrollBar()->isVisibleTo(t));
    expectEveryCellWhole(t);
}

// Every scheme's study with the fresh steam it takes (superheated for the
// Rankine and gas-reheat schemes, where a cylinder's exit can stay
// superheated and its wetness negative): each cell shows whole.
TEST_F(StudentWindow, EveryScheme_EveryCellWhole) {
    openShown();
    const struct {
        const char* steam;
        const char* scheme;
        const char* field = nullptr;  // a field that the scheme's argument needs changed
        const char* text = nullptr;
    } studies[] = {{"RB_X02", "RB_REN"}, {"RB_X02", "RB_GPP"},  {"RB_X02", "RB_GPP2"},
                   {"RB_X01", "RB_C"},   {"RB_X01", "RB_C2"},   {"RB_X01", "RB_GPP1"},
                   {"RB_X01", "RB_CPP"}, {"RB_X01", "RB_CPP2", "LbEd_PqMax", "5,5"},
                   {"RB_X01", "RadioButton1", "LbEd_PqMax", "5,5"}};
    bool negative = false;
    for (const auto& s : studies) {
        pick(s.steam);
        pick(s.scheme);
        if (s.field) edit(s.field)->setText(QString::fromLatin1(s.text));
        button("BB_Ok")->click();
        ASSERT_FALSE(button("BB_Ok")->isEnabled()) << s.scheme;
        for (int r = 1; r <= 15; ++r)
            for (int c = 11; c <= 13; ++c) negative = negative || table()->cellText(r, c).startsWith(u'-');
        expectEveryCellWhole(table());
        button("Bt_Clear")->click();
    }
    EXPECT_TRUE(negative) << "no study showed a negative wetness";
}

// --- Enter -------------------------------------------------------------------

TEST_F(StudentWindow, EnterInAField_PressesOkWhileItIsEnabled) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key k : {Key{Qt::Key_Return, Qt::NoModifier}, Key{Qt::Key_Enter, Qt::KeypadModifier}}) {
        openShown();
        messages.clear();
        QLineEdit* field = edit("LbEd_Pk");
        field->setFocus();
        QTest::keyClick(field, k.key, k.modifiers);
        EXPECT_FALSE(button("BB_Ok")->isEnabled()) << k.key;
        EXPECT_EQ(table()->cellText(15, 1), QStringLiteral("8,00")) << k.key;
        EXPECT_FALSE(table()->cellText(15, 9).isEmpty()) << k.key;

        // OK disabled: Enter does nothing, a changed field is not read.
        table()->setCellText(15, 9, QStringLiteral("kept"));
        edit("LbEd_P0max")->setText(QStringLiteral("7"));
        QTest::keyClick(edit("LbEd_P0max"), k.key, k.modifiers);
        EXPECT_EQ(table()->cellText(15, 9), QStringLiteral("kept")) << k.key;
        EXPECT_EQ(table()->cellText(15, 1), QStringLiteral("8,00")) << k.key;
        EXPECT_TRUE(messages.empty()) << k.key;
    }
}

// --- one box for a run's messages -----------------------------------------------

// The variants whose calculator stopped before the real cycle's efficiency.
std::vector<int> stoppedVariants(const study::StudyResult& r, int nvar) {
    std::vector<int> v;
    for (int k = 1; k <= nvar; ++k)
        if (!r.KPDi[k]) v.push_back(k);
    return v;
}

TEST_F(StudentWindow, RepeatedMessages_OneBoxNamingTheVariants_RowsMarked) {
    openShown();
    pick("RadioButton1");
    button("BB_Ok")->click();
    ASSERT_FALSE(button("BB_Ok")->isEnabled());
    const std::vector<int> stopped = stoppedVariants(w->result(), 15);
    ASSERT_GE(stopped.size(), 2u) << "the defaults of scheme 9 stop several variants";
    ASSERT_EQ(messages.size(), 1u);
    const QString text = messages[0].text;
    const qsizetype lineEnd = text.indexOf(u'\n');
    ASSERT_GT(lineEnd, 0) << text.toStdString();
    const QString message = text.left(lineEnd);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Ошибка в задании"))) << text.toStdString();
    // The message reads as a sentence before the line of variants.
    EXPECT_TRUE(message.endsWith(u'.')) << text.toStdString();
    EXPECT_EQ(text.mid(lineEnd + 1), QString::fromStdString(study::variantList(stopped)));
    for (int r = 1; r <= 15; ++r) {
        const bool wasStopped = std::find(stopped.begin(), stopped.end(), r) != stopped.end();
        // The row's tip is the calculator's text, which may lack the stop.
        const QString tip = table()->rowToolTip(r);
        EXPECT_TRUE(wasStopped ? tip == message || tip + u'.' == message : tip.isEmpty()) << r;
        EXPECT_EQ(table()->item(r, 9)->toolTip(), table()->rowToolTip(r)) << r;
    }
    button("Bt_Clear")->click();
    for (int r = 1; r <= 15; ++r) EXPECT_TRUE(table()->rowToolTip(r).isEmpty()) << r;
}

// Messages, then a property failure (gas reheat swept from a reheat
// temperature below the exit's to one above the property unit's range): the
// gathered box first, then the failure as before; the run did not finish,
// so no row is marked.
TEST_F(StudentWindow, MessagesThenPropertyFailure_GatheredBoxFirst) {
    openShown();
    pick("RB_X02");
    pick("RB_GPP");
    pick("RB_Tpp");
    edit("LbEd_TppMin")->setText(QStringLiteral("100"));
    edit("LbEd_TppMax")->setText(QStringLiteral("1100"));
    button("BB_Ok")->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("\nВариант"))) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].title, QString());
    EXPECT_EQ(messages[1].title, TerbaApplication::programName());
    EXPECT_EQ(messages[1].kind, ui::MessageKind::Error);
    EXPECT_TRUE(button("BB_Ok")->isEnabled());
    for (int r = 1; r <= 15; ++r) EXPECT_TRUE(table()->rowToolTip(r).isEmpty()) << r;
}

TEST(RunMessages, VariantListsAsRanges) {
    const struct {
        std::vector<int> variants;
        const char* text;
    } cases[] = {
        {{3}, "Вариант 3"},
        {{1, 3, 5, 6, 7}, "Варианты 1, 3, 5–7"},
        {{1, 2}, "Варианты 1–2"},
        {{2, 4, 6}, "Варианты 2, 4, 6"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "Варианты 1–15"},
        {{9, 10, 12, 14, 15}, "Варианты 9–10, 12, 14–15"},
    };
    for (const auto& c : cases) EXPECT_EQ(study::variantList(c.variants), c.text);
}

// A text with its variants ends as a sentence; one outside any variant is
// shown as it came.
TEST(RunMessages, TextBeforeItsVariantsEndsInAFullStop) {
    const struct {
        const char* text;
        int variant;
        const char* report;
    } cases[] = {
        {"Перед сепаратором перегретый пар ", 4, "Перед сепаратором перегретый пар.\nВариант 4"},
        {"Расчет остановлен.", 2, "Расчет остановлен.\nВариант 2"},
        {"Так ли?", 1, "Так ли?\nВариант 1"},
        {"Без варианта ", 0, "Без варианта "},
    };
    for (const auto& c : cases) {
        study::RunMessages m;
        m.add(c.text, c.variant, false);
        EXPECT_EQ(m.report(), c.report) << c.text;
    }
}

TEST(RunMessages, EachTextOnceInFirstOrder_VariantsOnceEach) {
    study::RunMessages m;
    m.add("B", 2, true);
    m.add("A", 2, false);
    m.add("B", 3, true);
    m.add("B", 3, true);
    m.add("A", 5, false);
    m.add("B", 1, true);
    EXPECT_EQ(m.report(), "B.\nВарианты 1–3\n\nA.\nВарианты 2, 5");
    ASSERT_EQ(m.stopped().size(), 3u);
    EXPECT_EQ(m.stopped().at(3), (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(m.stopped().count(5), 0u);  // a warning does not stop a variant
}

// --- the cycle window ------------------------------------------------------------

TEST_F(StudentWindow, CycleWindow_EscapeClosesIt) {
    const FinishedStudy run = finishedStudy(9, 4, {}, 1.0);
    QPointer<CycleDiagram> cycle = CycleDiagram::open(run.outcome.request, run.result, 8, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cycle.data()));
    QTest::keyClick(cycle->tsPlot(), Qt::Key_Escape);
    QTRY_VERIFY(cycle.isNull() || !cycle->isVisible());
}

// The legend shows each cycle's line style.
TEST_F(StudentWindow, CycleWindow_LegendDrawsLineStyles) {
    const FinishedStudy run = finishedStudy(9, 4, {}, 1.0);
    CycleDiagram cycle(run.outcome.request, run.result, 8);
    EXPECT_EQ(cycle.tsPlot()->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
}

// True when some pixel of the segment falls inside the rectangle, sampled
// along the segment at half a pixel.
bool segmentTouches(const QLineF& s, const QRectF& r) {
    const int steps = std::max(1, static_cast<int>(std::ceil(s.length() * 2)));
    for (int k = 0; k <= steps; ++k)
        if (r.contains(s.pointAt(static_cast<double>(k) / steps))) return true;
    return false;
}

// On both diagrams of every scheme, with either fresh steam: no point's
// label covers another label or any drawn line; a label that shows a number
// stands for a point numbered so in the table.
TEST_F(StudentWindow, CycleWindow_PointLabelsCoverNoLabelAndNoLine) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme)
        for (const double steam : {1.0, 2.0}) {
            const FinishedStudy run = finishedStudy(scheme, 1, {}, steam);
            CycleDiagram cycle(run.outcome.request, run.result, 8);
            cycle.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&cycle));
            for (CycleDiagramPlot* plot : {cycle.tsPlot(), cycle.hsPlot()}) {
                cycle.tabs()->setCurrentWidget(plot);
                QCoreApplication::processEvents();
                const QList<QGraphicsSimpleTextItem*>& labels = plot->pointLabels();
                const QList<QLineF> lines = plot->drawnSegments();
                ASSERT_FALSE(lines.isEmpty());
                QList<QRectF> rects;
                for (const QGraphicsSimpleTextItem* l : labels) rects << l->mapRectToParent(l->boundingRect());
                const std::string where = "scheme " + std::to_string(scheme) + (steam > 1 ? " superheated" : " dry") +
                                          (plot->axes() == CycleDiagramPlot::Axes::Ts ? " T-s" : " h-s");
                for (int a = 0; a < rects.size(); ++a) {
                    for (int b = a + 1; b < rects.size(); ++b)
                        EXPECT_FALSE(rects[a].intersects(rects[b]))
                            << where << ": " << labels[a]->text().toStdString() << " / " << labels[b]->text().toStdString();
                    for (const QLineF& l : lines)
                        if (segmentTouches(l, rects[a])) {
                            ADD_FAILURE() << where << ": " << labels[a]->text().toStdString() << " covers a line";
                            break;
                        }
                    if (labels[a]->text() != plot->pointName(a)) {
                        EXPECT_EQ(labels[a]->text(), QString::number(a + 1)) << where;
                        bool listed = false;
                        const StatePointTable* t = cycle.pointTable();
                        for (int r = 0; r < t->rowCount(); ++r)
                            listed = listed || (t->verticalHeaderItem(r) && t->verticalHeaderItem(r)->text() == labels[a]->text() &&
                                                t->cellText(r, 0) == plot->pointName(a));
                        EXPECT_TRUE(listed) << where << ": " << plot->pointName(a).toStdString();
                    }
                }
            }
        }
}

// A pass stopped by a long message: the message wraps in its row, which
// grows to hold it, instead of running off the table.
TEST_F(StudentWindow, CycleWindow_StoppedPassMessageWraps) {
    // Scheme 4 with steam still superheated at the separator.
    const FinishedStudy run = finishedStudy(4, 4, {{"T0", "290"}, {"PrasdMin", "4"}, {"PrasdMax", "5"}, {"Nvar", "5"}}, 2.0);
    CycleDiagram cycle(run.outcome.request, run.result, 3);
    cycle.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cycle));
    ASSERT_FALSE(cycle.messages().isEmpty());
    StatePointTable* t = cycle.pointTable();
    t->resize(360, t->height());
    QCoreApplication::processEvents();
    const QString text = t->cellText(0, 0);
    ASSERT_TRUE(text.contains(cycle.messages().front())) << text.toStdString();
    const QRect span = t->visualRect(t->model()->index(0, 0));
    EXPECT_LE(span.width(), t->horizontalHeader()->length() + 1);
    const QFontMetrics fm(t->item(0, 0)->font());
    const QRect need = fm.boundingRect(QRect(0, 0, std::min(span.width(), t->viewport()->width()) - 8, 10000),
                                       Qt::TextWordWrap, text);
    EXPECT_GE(t->rowHeight(0), need.height());
    EXPECT_GT(need.height(), fm.height()) << "the message should need more than one line here";
}

TEST_F(StudentWindow, ResultsTableTooltip_TellsOfTheDoubleClick) {
    openShown();
    EXPECT_TRUE(table()->toolTip().contains(QStringLiteral("Двойной щелчок"))) << table()->toolTip().toStdString();
}

}  // namespace

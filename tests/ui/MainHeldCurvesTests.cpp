// Held curves on the main window's efficiency chart, driven through the
// window's controls and the chart's context menu: holding, the limit of
// eight, refusal and removal on an argument change, the legend texts, and
// saving the chart with them.
#include "EfficiencyChart.h"
#include "HeldCurvesControl.h"
#include "HeldLegend.h"
#include "Messages.h"
#include "ShownMainWindow.h"
#include "TfmTERBA.h"

#include <QCategoryAxis>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HeldCurves : public ShownMainWindow {
protected:
    EfficiencyChart* chart() const { return w->findChild<EfficiencyChart*>(QStringLiteral("Chart1")); }
    void pick(const char* name) {
        QRadioButton* b = w->findChild<QRadioButton*>(QString::fromLatin1(name));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    void setText(const char* name, const QString& text) {
        w->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    }
    // OK, then Line: the run on the chart.
    void runAndDraw() {
        if (w->findChild<QPushButton*>(QStringLiteral("Bt_Clear"))->isEnabled()) click("Bt_Clear");
        click("BB_Ok");
        click("BtLine");
    }
    QAction* menuAction(QMenu& menu, const QString& text) {
        chart()->addMenuActions(menu);
        for (QAction* a : menu.actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // The chart's context menu entry, if it is enabled.
    bool trigger(const QString& text) {
        QMenu menu;
        QAction* a = menuAction(menu, text);
        if (!a || !a->isEnabled()) return false;
        a->trigger();
        return true;
    }
    bool hold() { return trigger(QStringLiteral("Закрепить кривую")); }
    QStringList legendTexts() const {
        QStringList texts;
        for (const HeldLegend::Entry& e : chart()->heldLegend()->entries()) texts << e.text;
        return texts;
    }
    bool legendShown() const { return chart()->heldLegend()->isVisible(); }
};

TEST_F(HeldCurves, HeldCurveStaysThroughClearANewRunAndLineWithItsLegend) {
    EXPECT_FALSE(hold()) << "nothing to hold before a run";
    runAndDraw();
    ASSERT_TRUE(hold());
    ASSERT_EQ(chart()->heldSeries().size(), 1);
    EXPECT_EQ(chart()->heldSeries()[0]->points(), chart()->series1()->points());
    EXPECT_EQ(legendTexts(), QStringList{QStringLiteral("Схема 1")});
    EXPECT_TRUE(legendShown());

    setText("LbEd_Pk", QStringLiteral("0,005"));
    click("Bt_Clear");
    EXPECT_FALSE(hold()) << "Clear leaves no run to hold";
    EXPECT_EQ(chart()->heldSeries().size(), 1);
    click("BB_Ok");
    click("BtLine");
    ASSERT_EQ(chart()->heldSeries().size(), 1);
    EXPECT_NE(chart()->heldSeries()[0]->points(), chart()->series1()->points());
    ASSERT_TRUE(hold());
    // The value in the user's number format.
    const QString pk = QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("005");
    EXPECT_EQ(legendTexts(), (QStringList{QStringLiteral("Схема 1"), QStringLiteral("Схема 1, Pк = %1 МПа").arg(pk)}));
    // The maxima boxes are the run's, the axis spans both curves.
    const double top = chart()->leftAxis()->max();
    for (QLineSeries* s : chart()->heldSeries())
        for (const QPointF& p : s->points()) EXPECT_LE(p.y(), top);
    EXPECT_NE(chart()->heldSeries()[0]->pen(), chart()->heldSeries()[1]->pen());
    EXPECT_TRUE(messages.isEmpty());

    EXPECT_TRUE(trigger(QStringLiteral("Убрать закреплённые кривые")));
    EXPECT_TRUE(chart()->heldSeries().isEmpty());
    EXPECT_FALSE(legendShown());
    QMenu menu;
    EXPECT_FALSE(menuAction(menu, QStringLiteral("Убрать закреплённые кривые"))->isEnabled());
}

TEST_F(HeldCurves, NinthHoldIsRefusedWithAMessage) {
    runAndDraw();
    for (int k = 0; k < 8; ++k) ASSERT_TRUE(hold());
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(hold());  // offered, then refused
    EXPECT_EQ(messages, QStringList{HeldCurvesControl::fullText()});
    EXPECT_EQ(chart()->heldSeries().size(), 8);
    // Eight pens, no two alike.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) {
            const QPen pa = EfficiencyChart::heldPen(a), pb = EfficiencyChart::heldPen(b);
            EXPECT_TRUE(pa.color() != pb.color() && pa.dashPattern() != pb.dashPattern()) << a << " " << b;
        }
}

TEST_F(HeldCurves, AnotherArgumentRemovesThemAfterAMessageAndIsNotHeld) {
    runAndDraw();
    ASSERT_TRUE(hold());
    pick("Rb_P0");  // the held curves' own argument: nothing happens
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w->heldCurves().curves().curves().size(), 1u);

    pick("RB_Pk");
    EXPECT_EQ(messages, QStringList{HeldCurvesControl::removedText()});
    EXPECT_TRUE(w->heldCurves().curves().curves().empty());
    EXPECT_TRUE(chart()->heldSeries().isEmpty());

    // The run on the chart is of Po, the window now has Pк: not held.
    messages.clear();
    ASSERT_TRUE(hold());
    EXPECT_EQ(messages, QStringList{HeldCurvesControl::otherArgumentText()});
    EXPECT_TRUE(w->heldCurves().curves().curves().empty());

    // A run of Pк is held, and shown while the chart shows Pк.
    messages.clear();
    runAndDraw();
    ASSERT_TRUE(hold());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(chart()->heldSeries().size(), 1);
}

// A scheme that moves the argument keeps the held curves; its run of
// another argument does not draw them on its axis.
TEST_F(HeldCurves, SchemesAreComparedOnTheHeldArgument) {
    pick("RB_C");  // scheme 4, Pр
    runAndDraw();
    ASSERT_TRUE(hold());
    pick("RB_CPP");  // scheme 6 keeps Pр
    runAndDraw();
    ASSERT_TRUE(hold());
    EXPECT_EQ(legendTexts(), (QStringList{QStringLiteral("Схема 4"), QStringLiteral("Схема 6")}));
    pick("RB_CPP2");  // scheme 7 chooses Pq itself: the held curves stay but are not drawn
    EXPECT_TRUE(messages.isEmpty());
    setText("LbEd_PqMax", QStringLiteral("5,5"));
    runAndDraw();
    EXPECT_TRUE(chart()->heldSeries().isEmpty());
    EXPECT_EQ(w->heldCurves().curves().curves().size(), 2u);
}

TEST_F(HeldCurves, ChartIsSavedWithTheHeldCurves) {
    setText("LbEd_Pk", QStringLiteral("0,03"));
    runAndDraw();
    ASSERT_TRUE(hold());
    setText("LbEd_Pk", QStringLiteral("0,01"));
    runAndDraw();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("КПД.png"));
    ASSERT_TRUE(chart()->savePng(path));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    const QColor held = EfficiencyChart::heldPen(0).color();
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == held) ++pixels;
    EXPECT_GT(pixels, 40);
}

}  // namespace

namespace {

// Each held curve's legend line is drawn with the curve's own pen and is
// long enough to show its dashes: along it the curve's colour breaks off and
// comes back, where a marker too short for the dash reads as a solid line.
TEST_F(HeldCurves, LegendLineOfEachHeldCurveShowsItsOwnDashes) {
    const char* const pk[] = {"0,01", "0,02", "0,03", "0,04"};
    for (const char* text : pk) {
        setText("LbEd_Pk", QString::fromLatin1(text));
        runAndDraw();
        ASSERT_TRUE(hold());
    }
    const HeldLegend* legend = chart()->heldLegend();
    ASSERT_EQ(legend->entries().size(), std::size(pk));
    ASSERT_TRUE(legend->isVisible());
    const QImage image = const_cast<HeldLegend*>(legend)->grab().toImage();
    for (int k = 0; k < static_cast<int>(std::size(pk)); ++k) {
        SCOPED_TRACE(k);
        const QPen pen = legend->entries()[static_cast<std::size_t>(k)].pen;
        EXPECT_EQ(pen, EfficiencyChart::heldPen(k));
        EXPECT_EQ(pen, chart()->heldSeries()[k]->pen());
        // One whole period of the pattern fits the line.
        qreal period = 0;
        for (qreal d : pen.dashPattern()) period += d * pen.widthF();
        EXPECT_GE(HeldLegend::kSampleLength, period);
        // Runs of the pen's colour along the line's middle.
        const QLineF line = legend->sampleLine(k);
        const int y = static_cast<int>(line.y1());
        int runs = 0;
        bool inInk = false;
        for (int x = static_cast<int>(line.x1()); x < static_cast<int>(line.x2()); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool ink = std::abs(c.red() - pen.color().red()) + std::abs(c.green() - pen.color().green()) +
                                 std::abs(c.blue() - pen.color().blue()) < 90;
            if (ink && !inInk) ++runs;
            inInk = ink;
        }
        EXPECT_GE(runs, 2) << "the legend line reads as solid";
    }
}

}  // namespace

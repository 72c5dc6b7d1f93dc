// The exergy over the shown run's sweep, from the efficiency chart's context
// menu: offered only for a shown run, its window holds the run's variants,
// takes T0 in the user's number format and refuses one it cannot use, and
// its chart draws ηex and the three largest losses.
#include "EfficiencyChart.h"
#include "ExergySweepChart.h"
#include "ExergySweepWindow.h"
#include "ShownMainWindow.h"
#include "TfmTERBA.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Follows one user session: the chart's menu is asked before and after a run, its entry opens the
// sweep window, and that window is given a usable and then an unusable ambient temperature. The
// sweep held by the window's chart is the common evidence, read for its values after each step and
// finally painted into an image whose pixels are counted. Messages collected by the fixture tell a
// refusal from an accepted entry.
class ExergySweepMenu : public ShownMainWindow {
protected:
    EfficiencyChart* chart() const { return w->findChild<EfficiencyChart*>(QStringLiteral("Chart1")); }
    QAction* exergyAction(QMenu& menu) {
        chart()->addMenuActions(menu);
        for (QAction* a : menu.actions())
            if (a->text() == QStringLiteral("Эксергия по вариантам...")) return a;
        // Records the failure without ending the test, so callers must check the returned pointer
        // before using it.
        ADD_FAILURE() << "no exergy entry in the chart's menu";
        return nullptr;
    }
    ExergySweepWindow* openWindow() const {
        // Searches all top-level widgets and skips hidden ones, so a sweep window that was closed
        // but still exists is not taken for the open one.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* sweep = qobject_cast<ExergySweepWindow*>(top); sweep && sweep->isVisible()) return sweep;
        return nullptr;
    }
    void TearDown() override {
        // Sweep windows are closed before the base fixture is torn down, so none stays visible for
        // a later test's search to find.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<ExergySweepWindow*>(top)) top->close();
        ShownMainWindow::TearDown();
    }
};

TEST_F(ExergySweepMenu, OpensTheShownRunsSweepAndTakesItsTemperature) {
    {
        QMenu menu;
        QAction* a = exergyAction(menu);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->isEnabled()) << "no run is shown yet";
    }
    QRadioButton* scheme = w->findChild<QRadioButton*>(QStringLiteral("RB_C"));
    ASSERT_TRUE(scheme);
    // Clicks near the left edge, on the button's indicator; the middle of a wide radio button can
    // lie beyond its label and miss.
    QTest::mouseClick(scheme, Qt::LeftButton, {}, QPoint(8, scheme->height() / 2));
    click("BB_Ok");
    click("BtLine");
    // The menu is filled anew after the run, so the entry's enabled state is the current one.
    QMenu menu;
    QAction* a = exergyAction(menu);
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    ExergySweepWindow* sweep = openWindow();
    ASSERT_TRUE(sweep);
    const study::ExergySweep& s = sweep->chart()->sweep();
    ASSERT_EQ(s.X.size(), 15u);
    ASSERT_EQ(s.largest.size(), 3u);
    for (const auto& e : s.efficiency) {
        ASSERT_TRUE(e);
        EXPECT_GT(*e, 0.5);
        EXPECT_LT(*e, 1);
    }
    // Copied as a number now, so the later comparison does not depend on what s refers to once the
    // temperature changes.
    const double warm = *s.efficiency.front();

    // The text is built with the system's separator, 4,5 or 4.5, and must be read as 4.5 either
    // way.
    const QString sep = QLocale::system().decimalPoint();
    sweep->ambientField()->setText("4" + sep + "5");
    // Setting text from code does not emit this signal, so it is emitted by hand to stand for the
    // user leaving the field.
    emit sweep->ambientField()->editingFinished();
    EXPECT_EQ(sweep->ambient(), 4.5);
    EXPECT_EQ(sweep->chart()->sweep().ambient, 4.5);
    // A colder environment values the heat's exergy higher: ηex falls.
    EXPECT_LT(*sweep->chart()->sweep().efficiency.front(), warm);
    EXPECT_TRUE(messages.isEmpty());

    sweep->ambientField()->setText(QStringLiteral("80"));
    emit sweep->ambientField()->editingFinished();
    // The refused 80 leaves the last accepted temperature in force.
    EXPECT_EQ(sweep->ambient(), 4.5);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), QStringLiteral("Ошибка в задании t0. Температура окружающей среды не ниже "
                                               "температуры конденсации"));

    QImage image(900, 520, QImage::Format_RGB32);
    QPainter p(&image);
    ExergySweepChart::paint(p, QRectF(0, 0, 900, 520), sweep->chart()->sweep(), QStringLiteral("Pр, МПа"),
                            QLocale(QLocale::Russian));
    p.end();
    int largest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ExergySweepChart::kLossColours[0]) ++largest;
    EXPECT_GT(largest, 200);  // the largest loss's curve and its legend
}

}  // namespace

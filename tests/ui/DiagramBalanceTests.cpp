// The cycle window's "Баланс" tab: the table shows the variant's balance in
// the Russian number format with the first-law check against the window's
// own efficiencies, and the chart draws a bar of each cycle for every
// destination of the heat added.
#include "BalanceChart.h"
#include "CycleBars.h"
#include "BalanceView.h"
#include "CycleDiagram.h"
#include "FinishedStudy.h"

#include "study/Study.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

int rowOf(const QTableWidget* t, const QString& label) {
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0) && t->item(r, 0)->text() == label) return r;
    return -1;
}

// A cell in the user's number format, read back.
double number(const QTableWidget* t, int row, int column) {
    const QString text = t->item(row, column)->text();
    bool ok = false;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const double v = locale.toDouble(text, &ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return v;
}

TEST(DiagramBalance, TableShowsBothCyclesPerKgOfFreshAndOfBoilerSteam) {
    const FinishedStudy s = finishedStudy(6, 4);
    CycleDiagram w(s.outcome.request, s.result, 5);
    ASSERT_EQ(w.tabs()->count(), 4);
    EXPECT_EQ(w.tabs()->tabText(2), QStringLiteral("Баланс"));
    const QTableWidget* t = w.balanceView()->table();
    const study::EnergyBalance& b = w.balance();
    ASSERT_TRUE(b.thermal && b.internal);

    // The columns count per kg of the steam entering the HP cylinder.
    EXPECT_TRUE(t->horizontalHeaderItem(1)->text().endsWith(QStringLiteral("на 1 кг пара на входе в ЦВД, кДж/кг")));
    // The boiler adds all the heat: one row for it.
    const int boiler = rowOf(t, QStringLiteral("Подведенная теплота (в котле)"));
    EXPECT_EQ(rowOf(t, QStringLiteral("Теплота в котле")), -1);
    EXPECT_EQ(rowOf(t, QStringLiteral("Подведенная теплота")), -1);
    const int work = rowOf(t, QStringLiteral("Полезная работа"));
    const int condenser = rowOf(t, QStringLiteral("Теплота, отведенная в конденсаторе"));
    // The flows inside the cycle stand apart, after the remainder.
    const int inside = rowOf(t, QStringLiteral("Внутренние потоки, в баланс не входят:"));
    const int drain = rowOf(t, QStringLiteral("Сепарат С в питательную воду, сверх конденсата"));
    const int condensate = rowOf(t, QStringLiteral("Конденсат ПП в питательную воду, сверх конденсата"));
    const int heating = rowOf(t, QStringLiteral("Теплота, отданная греющим паром в ПП"));
    ASSERT_TRUE(boiler >= 0 && work >= 0 && condenser >= 0 && drain >= 0 && condensate >= 0 && heating >= 0);
    EXPECT_EQ(inside, rowOf(t, QStringLiteral("Невязка баланса")) + 1);
    EXPECT_TRUE(inside < drain && drain < condensate && condensate < heating);
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(t->item(inside, c)->text().isEmpty()) << c;
    const std::pair<const study::PassBalance*, int> passes[] = {{&*b.thermal, 1}, {&*b.internal, 3}};
    for (const auto& [p, column] : passes) {
        EXPECT_NEAR(number(t, work, column), p->netWork, 0.0051);
        EXPECT_NEAR(number(t, work, column + 1), p->netWork / p->boilerSteam, 0.0051);
        EXPECT_NEAR(number(t, condenser, column), p->rejected, 0.0051);
        EXPECT_GT(number(t, heating, column), 0);
        EXPECT_NEAR(number(t, boiler, column) - number(t, boiler, column + 1),
                    p->heatAdded * (1 - 1 / p->boilerSteam), 0.011);
    }
    // The check: net work over heat added and the window's efficiency agree
    // to the last shown digit.
    const int ratio = rowOf(t, QStringLiteral("Полезная работа / подведенная теплота"));
    const int efficiency = rowOf(t, QStringLiteral("КПДt / КПДi варианта"));
    const int difference = rowOf(t, QStringLiteral("Расхождение"));
    ASSERT_TRUE(ratio >= 0 && efficiency >= 0 && difference >= 0);
    EXPECT_EQ(t->item(ratio, 1)->text(), t->item(efficiency, 1)->text());
    EXPECT_EQ(t->item(ratio, 3)->text(), t->item(efficiency, 3)->text());
    EXPECT_NEAR(number(t, efficiency, 1), *w.cycleResult().KPDt, 1e-12);
    EXPECT_NEAR(number(t, efficiency, 3), *w.cycleResult().KPDi, 1e-12);
    const QString zero = QStringLiteral("0") + QLocale::system().decimalPoint() + QString(12, QLatin1Char('0'));
    EXPECT_EQ(t->item(difference, 1)->text(), zero);
    EXPECT_EQ(t->item(difference, 3)->text(), zero);
}

TEST(DiagramBalance, StoppedRealPassIsNotComputedAndHasNoBars) {
    const FinishedStudy s =
        finishedStudy(4, 4, {{"T0", "290"}, {"PrasdMin", "4"}, {"PrasdMax", "5"}, {"Nvar", "5"}}, 2.0);
    CycleDiagram w(s.outcome.request, s.result, 3);
    ASSERT_TRUE(w.balance().thermal);
    ASSERT_FALSE(w.balance().internal);
    const QTableWidget* t = w.balanceView()->table();
    EXPECT_EQ(t->item(0, 3)->text(), QStringLiteral("не рассчитан"));
    EXPECT_FALSE(t->item(0, 1)->text().isEmpty());
    const BalanceChart::Bars& bars = w.balanceView()->chart()->bars();
    ASSERT_FALSE(bars.names.isEmpty());
    for (int k = 0; k < bars.names.size(); ++k) {
        EXPECT_TRUE(bars.ideal[k]) << k;
        EXPECT_FALSE(bars.real[k]) << k;
    }
}

// The heat added goes to the net work, the condenser and the remainder: one
// bar of each cycle for each, together the heat added. Neither the boiler
// (where the heat comes from) nor the pumps (inside the net work) has a bar.
TEST(DiagramBalance, ChartHasABarOfEachCycleForEveryDestinationOfTheHeatAdded) {
    const FinishedStudy s = finishedStudy(3, 4, {}, 2.0);
    CycleDiagram w(s.outcome.request, s.result, 2);
    const BalanceChart::Bars& bars = w.balanceView()->chart()->bars();
    EXPECT_EQ(bars.names, (QStringList{"Полезная работа", "Конденсатор", "Невязка"}));
    ASSERT_EQ(bars.ideal.size(), 3u);
    ASSERT_EQ(bars.real.size(), 3u);
    const std::pair<const std::vector<std::optional<double>>*, const study::PassBalance*> passes[] = {
        {&bars.ideal, &*w.balance().thermal}, {&bars.real, &*w.balance().internal}};
    for (const auto& [values, pass] : passes) {
        EXPECT_NEAR(*(*values)[0] + *(*values)[1] + *(*values)[2], pass->heatAdded, 1e-9);
        EXPECT_DOUBLE_EQ(*(*values)[0], pass->netWork);
        EXPECT_GT(*(*values)[0], 0);
        EXPECT_GT(*(*values)[1], 0);
    }

    // The painting colours the real cycle's bars: something red is drawn.
    QImage image(700, 400, QImage::Format_RGB32);
    QPainter p(&image);
    BalanceChart::paint(p, QRectF(0, 0, 700, 400), bars, QLocale(QLocale::Russian));
    p.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ui::kRealBarColour) ++red;
    EXPECT_GT(red, 1000);
}

}  // namespace

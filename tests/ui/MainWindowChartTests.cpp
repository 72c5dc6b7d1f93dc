// Line, Scheme and Clear: the chart or the picture, and the buttons each of
// them enables.
#include "MainWindowFixture.h"

namespace mainwindow_test {
namespace {

TEST_F(MainWindow, LineSchemeLineClear_FollowTheButtonTable) {
    open();
    click(QStringLiteral("BB_Ok"));
    const study::StudyResult& r = w->result();
    click(QStringLiteral("BtLine"));
    EXPECT_EQ(buttonStates(), "BB_Ok- Bt_Clear+ BtLine- BtSxem+ BtExcel+ ");
    EXPECT_TRUE(chart()->isVisibleTo(w.get()));
    EXPECT_FALSE(image()->isVisibleTo(w.get()));

    // Both curves in per cent, one point per variant; with the Rankine scheme
    // they coincide.
    QLineSeries* s1 = chart()->series1();
    QLineSeries* s2 = chart()->series2();
    EXPECT_EQ(s1->objectName(), QStringLiteral("Series1"));
    EXPECT_EQ(s2->objectName(), QStringLiteral("Series2"));
    ASSERT_EQ(s1->count(), 15);
    ASSERT_EQ(s2->count(), 15);
    double lo = 100, hi = 0;
    for (int v = 1; v <= 15; ++v) {
        EXPECT_EQ(s1->at(v - 1), QPointF(r.X[v], 100.0 * *r.KPDt[v]));
        EXPECT_EQ(s2->at(v - 1), QPointF(r.X[v], 100.0 * *r.KPDtR[v]));
        lo = std::min(lo, 100.0 * *r.KPDt[v]);
        hi = std::max(hi, 100.0 * *r.KPDt[v]);
    }
    EXPECT_EQ(s1->pen().color(), QColor(Qt::red));
    EXPECT_EQ(s2->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(s1->pen().width(), 2);
    EXPECT_FALSE(s1->pointsVisible());

    // Maxima with two decimals; the efficiency rises with Po, so the maximum
    // is the last variant's.
    EXPECT_EQ(testsupport::inRussianWriting(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text()), commaText(hi, 2));
    EXPECT_EQ(testsupport::inRussianWriting(child<QLabel>(QStringLiteral("Lb_MaxKPDr"))->text()), commaText(hi, 2));
    EXPECT_DOUBLE_EQ(hi, 100.0 * *r.KPDt[15]);

    // Left axis: a tenth of the spread beyond either end.
    QCategoryAxis* y = chart()->leftAxis();
    const double margin = (hi - lo) / 10.0;
    EXPECT_NEAR(y->min(), lo - margin, 1e-9);
    EXPECT_NEAR(y->max(), hi + margin, 1e-9);
    EXPECT_EQ(y->titleText(), QStringLiteral("Термический КПД, %"));
    ASSERT_GE(y->categoriesLabels().size(), 3);
    for (const QString& label : y->categoriesLabels())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(,\\d{0,3}[1-9])?$")).match(testsupport::inRussianWriting(label)).hasMatch()) << label.toStdString();
    QCategoryAxis* x = chart()->bottomAxis();
    EXPECT_DOUBLE_EQ(x->min(), 6.0);
    EXPECT_DOUBLE_EQ(x->max(), r.X[15]);
    EXPECT_TRUE(x->categoriesLabels().contains(QStringLiteral("7")));
    for (const QString& label : x->categoriesLabels())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(,\\d{0,2}[1-9])?$")).match(testsupport::inRussianWriting(label)).hasMatch()) << label.toStdString();

    const QList<QPointF> firstDrawing = s1->points();
    const std::pair<double, double> firstRange{y->min(), y->max()};
    click(QStringLiteral("BtSxem"));
    EXPECT_EQ(buttonStates(), "BB_Ok- Bt_Clear+ BtLine+ BtSxem- BtExcel+ ");
    EXPECT_FALSE(chart()->isVisibleTo(w.get()));
    EXPECT_TRUE(image()->isVisibleTo(w.get()));

    // A value typed into the table changes nothing in the chart.
    table()->item(1, 9)->setText(QStringLiteral("0,9999"));
    click(QStringLiteral("BtLine"));
    EXPECT_EQ(s1->points(), firstDrawing);
    EXPECT_EQ(std::make_pair(y->min(), y->max()), firstRange);

    const QString maxText = child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text();
    click(QStringLiteral("Bt_Clear"));
    EXPECT_EQ(buttonStates(), kAtStart);
    EXPECT_TRUE(image()->isVisibleTo(w.get()));
    EXPECT_FALSE(chart()->isVisibleTo(w.get()));
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(cell(row, 0), QString::number(row));
        for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(row, c).isEmpty()) << row << "," << c;
    }
    EXPECT_EQ(cell(0, 9), QStringLiteral("КПДt,%"));
    // Clear keeps the series, the maxima boxes and the axis title.
    EXPECT_TRUE(w->result().KPDt[15].has_value());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text(), maxText);
    EXPECT_EQ(chart()->bottomTitle(), QStringLiteral(" Давление cвежего пара, МПа"));
}

// Every variant the same: the left axis would have no height, so it spans 1 %
// of the value either side.
TEST_F(MainWindow, Line_AllValuesEqual_AxisWidenedAroundValue) {
    open();
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("7"));
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("7"));
    click(QStringLiteral("BB_Ok"));
    click(QStringLiteral("BtLine"));
    const double value = 100.0 * *w->result().KPDt[1];
    QCategoryAxis* y = chart()->leftAxis();
    EXPECT_NEAR(y->min(), value * 0.99, 1e-9);
    EXPECT_NEAR(y->max(), value * 1.01, 1e-9);
    EXPECT_GE(y->categoriesLabels().size(), 2);
    QCategoryAxis* x = chart()->bottomAxis();
    EXPECT_NEAR(x->min(), 6.93, 1e-9);
    EXPECT_NEAR(x->max(), 7.07, 1e-9);
}

}  // namespace
}  // namespace mainwindow_test

// The run behind OK, driven through the window: the table it fills, its
// rejections with the fields they empty and focus, the messages and failures
// that stop it, and the switches taking effect on the next run.
#include "MainWindowFixture.h"

namespace mainwindow_test {
namespace {

TEST_F(MainWindow, Ok_WithDefaults_FillsFifteenRows) {
    open();
    click(QStringLiteral("BB_Ok"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(buttonStates(), kAfterRun);
    EXPECT_EQ(w->variantCount(), 15);

    for (int r = 1; r <= 15; ++r) {
        // Po runs from 6 to 8 in 14 equal steps.
        EXPECT_EQ(cell(r, 1), commaText(6.0 + (r - 1) * (2.0 / 14.0), 2)) << r;
        EXPECT_EQ(cell(r, 2), QStringLiteral("400,0"));
        EXPECT_EQ(cell(r, 3), QStringLiteral("0,0100"));
        EXPECT_EQ(cell(r, 8), QStringLiteral("4,497"));
        EXPECT_EQ(cell(r, 12), QStringLiteral("0,000")) << r;
        EXPECT_EQ(cell(r, 13), QStringLiteral("0,000")) << r;
        for (int c : {9, 10, 11})
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^0,\\d{3,4}$")).match(cell(r, c)).hasMatch()) << r << "," << c;
        // Column 9 is the thermal efficiency the run kept, as a fraction.
        EXPECT_EQ(cell(r, 9), commaText(*w->result().KPDt[r], 4));
        EXPECT_EQ(w->result().KPDtR[r], w->result().KPDt[r]);
    }
    EXPECT_EQ(cell(15, 1), QStringLiteral("8,00"));
    EXPECT_EQ(chart()->bottomTitle(), QStringLiteral(" Давление cвежего пара, МПа"));

    // The efficiency columns of all variants are highlighted.
    const auto ranges = table()->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 1);
    EXPECT_EQ(ranges[0].bottomRow(), 15);
    EXPECT_EQ(ranges[0].leftColumn(), 9);
    EXPECT_EQ(ranges[0].rightColumn(), 10);

    // A second OK is impossible until Clear.
    click(QStringLiteral("BB_Ok"));
    EXPECT_EQ(buttonStates(), kAfterRun);
}

TEST_F(MainWindow, Ok_Rejected_EmptiesRangeFieldsKeepsButtons) {
    open();
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("21,5"));
    setText(QStringLiteral("LbEd_TppMax"), QStringLiteral("700"));
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral(" Неверено задан диапазон изменения Po"));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0max"))->text().isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->text().isEmpty());
    EXPECT_EQ(edit(QStringLiteral("LbEd_TppMax"))->text(), QStringLiteral("700"));
    EXPECT_EQ(buttonStates(), kAtStart);
    for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(1, c).isEmpty());
    // The axis title was set before the check.
    EXPECT_EQ(chart()->bottomTitle(), QStringLiteral(" Давление cвежего пара, МПа"));

    // The emptied fields now stop the next run at the conversion.
    messages.clear();
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, notANumber("PoMax", QString(), false));
    EXPECT_EQ(messages[0].title, TerbaApplication::programName());
    EXPECT_EQ(buttonStates(), kAtStart);

    // 21,49 passes.
    messages.clear();
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("21,49"));
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("6"));
    click(QStringLiteral("BB_Ok"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(buttonStates(), kAfterRun);
}

TEST_F(MainWindow, Ok_SwappedPoBounds_FocusGoesToPoMin) {
    openShown();
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("9"));
    edit(QStringLiteral("LbEd_KPDoiW"))->setFocus();
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral(" Перепутаны границы диапазона изменения аргумента"));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->text().isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0max"))->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("LbEd_P0min")));
}

// An efficiency typed as per cent: the message names the field's caption,
// nothing is emptied, the focus goes to the field and the run ends.
TEST_F(MainWindow, Ok_EfficiencyAboveOne_FocusOnTheFieldNothingEmptied) {
    openShown();
    setText(QStringLiteral("LbEd_KPDoiW"), QStringLiteral("85"));
    edit(QStringLiteral("LbEd_Pk"))->setFocus();
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Значение КПДoi(вд) должно быть больше 0 и не больше 1"));
    EXPECT_EQ(edit(QStringLiteral("LbEd_KPDoiW"))->text(), QStringLiteral("85"));
    EXPECT_EQ(edit(QStringLiteral("LbEd_P0max"))->text(), QStringLiteral("8"));
    EXPECT_EQ(edit(QStringLiteral("LbEd_P0min"))->text(), QStringLiteral("6"));
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("LbEd_KPDoiW")));
    EXPECT_EQ(buttonStates(), kAtStart);
    for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(1, c).isEmpty());
}

TEST_F(MainWindow, Ok_UnusedFieldNotANumber_StopsRunBeforeAnyCell) {
    open();
    // Typed with the locale's separator; Rankine never uses Pq.
    setText(QStringLiteral("LbEd_Pq"), testsupport::localNumber(QStringLiteral("8,5,1")));
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, notANumber("Pq", testsupport::localNumber(QStringLiteral("8,5,1")), false));
    EXPECT_EQ(messages[0].title, TerbaApplication::programName());
    EXPECT_EQ(buttonStates(), kAtStart);
    for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(1, c).isEmpty());
}

// A text that is not a number: the box names the field (in Russian under
// the Russian locale), and the focus goes to the field with its text
// selected, so that the student types the number over it. A field the
// scheme leaves disabled cannot take the focus, which stays where it was.
TEST_F(MainWindow, Ok_TextNotANumber_NamesTheFieldAndSelectsItsText) {
    const struct {
        const char* field;
        const char* caption;
        const char* text;
        bool takesFocus;
    } cases[] = {
        {"LbEd_KPDoiW", "КПДoi(вд)", "abc", true},
        {"LbEd_KPDnas", "КПДнас", "0,6 5", true},
        {"LbEd_P0min", "PoMin", "", true},
        {"LbEd_KPDoiS", "КПДoi(сд)", "?", false},  // disabled for the Rankine cycle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        openShown();
        messages.clear();
        const QString typed = testsupport::localNumber(QString::fromUtf8(c.text));
        setText(QString::fromLatin1(c.field), typed);
        click(QStringLiteral("BB_Ok"));
        QLineEdit* e = edit(QString::fromLatin1(c.field));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, notANumber(c.caption, typed, false));
        EXPECT_EQ(buttonStates(), kAtStart);
        if (c.takesFocus) {
            EXPECT_EQ(QApplication::focusWidget(), e);
            EXPECT_EQ(e->selectedText(), e->text());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), button(QStringLiteral("BB_Ok")));
        }
    }
}

// Scheme 4 with the separator above the fresh-steam pressure: every variant
// meets superheated steam at the separator, shows the message and computes
// nothing; the run still ends normally and Line leaves those values out.
TEST_F(MainWindow, Ok_SeparatorMessagePerVariant_NotComputedSkippedByLine) {
    open();
    pick(QStringLiteral("RB_C"));
    pick(QStringLiteral("Rb_P0"));
    ASSERT_EQ(w->selection().schemeKind(), 4);
    ASSERT_EQ(w->selection().argumentKind(), 1);
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("1"));
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("1,5"));
    click(QStringLiteral("BB_Ok"));

    // One box for the fifteen stops, and each row tells its own.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Ошибка в задании Pразд. Перед сепаратором перегретый пар.\nВарианты 1–15"));
    for (int r = 1; r <= 15; ++r)
        EXPECT_EQ(table()->item(r, 5)->toolTip(), QStringLiteral("Ошибка в задании Pразд. Перед сепаратором перегретый пар")) << r;
    EXPECT_EQ(buttonStates(), kAfterRun);
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(cell(r, 4), QStringLiteral("2,000"));
        EXPECT_TRUE(cell(r, 9).isEmpty()) << r;   // not computed
        EXPECT_TRUE(cell(r, 10).isEmpty()) << r;
        EXPECT_EQ(cell(r, 12), QStringLiteral("0,000"));  // no IP cylinder
    }

    click(QStringLiteral("BtLine"));
    EXPECT_EQ(chart()->series1()->count(), 0);
    EXPECT_EQ(chart()->series2()->count(), 15);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text().isEmpty());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("Lb_MaxKPDr"))->text().isEmpty());
}

// A property function called outside its range (steam above 1000 °C): the
// unit's own message, the inputs written, the results untouched, the buttons
// as they were; the program goes on and the next run works.
TEST_F(MainWindow, Ok_PropertyFailure_ReportedAndProgramGoesOn) {
    open();
    pick(QStringLiteral("RB_X02"));
    pick(QStringLiteral("RB_T0"));
    ASSERT_EQ(w->selection().argumentKind(), 2);
    setText(QStringLiteral("LbEd_T0max"), QStringLiteral("1100"));
    table()->item(3, 9)->setText(QStringLiteral("typed"));
    click(QStringLiteral("BB_Ok"));

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, TerbaApplication::programName());
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ"))) << messages[0].text.toStdString();
    EXPECT_EQ(buttonStates(), kAtStart);
    EXPECT_EQ(cell(15, 2), QStringLiteral("1100,0"));  // inputs written
    EXPECT_EQ(cell(1, 2), QStringLiteral("450,0"));
    EXPECT_EQ(cell(3, 9), QStringLiteral("typed"));     // results keep their texts
    EXPECT_TRUE(cell(1, 10).isEmpty());

    messages.clear();
    setText(QStringLiteral("LbEd_T0max"), QStringLiteral("600"));
    click(QStringLiteral("BB_Ok"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(buttonStates(), kAfterRun);
    EXPECT_EQ(cell(15, 2), QStringLiteral("600,0"));
}

// The switches change what the next run hands to the calculators: the same
// results as a run made directly with those values.
TEST_F(MainWindow, Switches_TakeEffectOnNextRun) {
    open();
    auto expected = [](double wetness, double pump) {
        study::StudyInput in;
        in.selection.WetnessCoef = wetness;
        in.selection.PumpWork = pump;
        study::StudyResult r;
        study::runStudy(in, ",", r);
        return r;
    };
    const study::StudyResult dryOff = expected(0.0, 1.0);
    const study::StudyResult pumpOff = expected(1.2, 0.0);
    const study::StudyResult both = expected(1.2, 1.0);
    ASSERT_NE(dryOff.KPDi[8], both.KPDi[8]);
    ASSERT_NE(pumpOff.KPDt[8], both.KPDt[8]);

    pick(QStringLiteral("RG_WL_1"));
    EXPECT_EQ(w->wetnessCoef(), 0.0);
    click(QStringLiteral("BB_Ok"));
    for (int v = 1; v <= 15; ++v) EXPECT_EQ(w->result().KPDi[v], dryOff.KPDi[v]) << v;

    click(QStringLiteral("Bt_Clear"));
    pick(QStringLiteral("RG_WL_0"));
    pick(QStringLiteral("RG_Nas_1"));
    EXPECT_EQ(w->wetnessCoef(), 1.2);
    EXPECT_EQ(w->pumpWork(), 0.0);
    click(QStringLiteral("BB_Ok"));
    for (int v = 1; v <= 15; ++v) EXPECT_EQ(w->result().KPDt[v], pumpOff.KPDt[v]) << v;

    click(QStringLiteral("Bt_Clear"));
    pick(QStringLiteral("RG_Nas_0"));
    click(QStringLiteral("BB_Ok"));
    for (int v = 1; v <= 15; ++v) {
        EXPECT_EQ(w->result().KPDt[v], both.KPDt[v]) << v;
        EXPECT_EQ(w->result().KPDi[v], both.KPDi[v]) << v;
    }
}

}  // namespace
}  // namespace mainwindow_test

// The checks made when Nvar or Po max loses the focus.
#include "MainWindowFixture.h"

namespace mainwindow_test {
namespace {

TEST_F(MainWindow, NvarLosesFocus_ChecksCount) {
    openShown();
    QLineEdit* nvar = edit(QStringLiteral("LbEd_Nvar"));
    QLineEdit* other = edit(QStringLiteral("LbEd_KPDoiW"));
    auto leave = [&] {
        nvar->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    };

    leave();
    EXPECT_TRUE(messages.empty());  // "15" passes

    nvar->setText(QStringLiteral("1"));
    leave();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("  Ошибка в поле Nвар"));
    EXPECT_TRUE(messages[0].title.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nvar);

    messages.clear();
    nvar->setText(QString());
    leave();
    ASSERT_EQ(texts(), (std::vector<QString>{QStringLiteral("  Ошибка в поле Nвар"),
                                             notANumber("Nвар", QString(), true)}));
    EXPECT_EQ(QApplication::focusWidget(), nvar);
}

TEST_F(MainWindow, P0maxLosesFocus_ChecksPoField) {
    openShown();
    QLineEdit* p0max = edit(QStringLiteral("LbEd_P0max"));
    QLineEdit* p0 = edit(QStringLiteral("LbEd_P0"));
    QLineEdit* other = edit(QStringLiteral("LbEd_Pk"));
    auto leave = [&] {
        p0max->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    };

    leave();
    EXPECT_TRUE(messages.empty());

    // The Po field is hidden while its range is shown: the box, and the focus
    // stays where the user put it.
    p0->setText(QString());
    leave();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Поле не может быть пустым"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(QApplication::focusWidget(), other);

    // After a click on the free area of the argument group the Po field is on
    // show next to its range fields' place, and the focus goes there. The
    // range fields are hidden then, so the check is called directly.
    messages.clear();
    auto* group = child<QGroupBox>(QStringLiteral("GB_Argument"));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() - 6, group->height() / 2));
    ASSERT_TRUE(p0->isVisible());
    w->LbEd_P0maxExit();
    QTest::qWait(10);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), p0);
}

}  // namespace
}  // namespace mainwindow_test

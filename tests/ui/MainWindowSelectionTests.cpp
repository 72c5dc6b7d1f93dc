// Choosing through the controls: the fields and the picture a scheme sets,
// the argument group's free area, and missing or staged scheme pictures.
#include "MainWindowFixture.h"

namespace mainwindow_test {
namespace {

TEST_F(MainWindow, SchemeChoice_DrivesFieldsAndPicture) {
    open();
    pick(QStringLiteral("RB_CPP2"));
    EXPECT_EQ(w->selection().schemeKind(), 7);
    EXPECT_TRUE(radio(QStringLiteral("RB_Pq"))->isChecked());
    EXPECT_TRUE(shownPicture(7));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_Pq"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_PqMin"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_PqMin"))->isEnabled());
    for (const char* n : {"LbEd_KPDoiW", "LbEd_KPDoiS", "LbEd_KPDoiN", "LbEd_KPDnas", "LbEd_dPspp",
                          "LbEd_dPspp2", "LbEd_dTspp", "LbEd_dTspp2"})
        EXPECT_TRUE(edit(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_FALSE(radio(QStringLiteral("RB_Tpp"))->isEnabled());

    // The user's own argument survives a click on the selected scheme.
    pick(QStringLiteral("RB_Prasd"));
    pick(QStringLiteral("RB_CPP2"));
    EXPECT_TRUE(radio(QStringLiteral("RB_Prasd"))->isChecked());
    EXPECT_EQ(w->selection().argumentKind(), 4);

    // A disabled choice cannot be picked.
    pick(QStringLiteral("RB_GPP"));
    EXPECT_EQ(w->selection().schemeKind(), 7);

    // Choices change neither the buttons nor the visible area.
    EXPECT_EQ(buttonStates(), kAtStart);
    EXPECT_TRUE(image()->isVisibleTo(w.get()));

    // Superheated steam: back to Rankine and Po, and picture 1 again.
    pick(QStringLiteral("RB_X02"));
    EXPECT_EQ(w->selection().schemeKind(), 1);
    EXPECT_TRUE(radio(QStringLiteral("RB_REN"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("Rb_P0"))->isChecked());
    EXPECT_TRUE(shownPicture(1));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_T0"))->isEnabled());
    EXPECT_FALSE(radio(QStringLiteral("RB_CPP2"))->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindow, ArgumentGroupFreeArea_ShowsPoField) {
    openShown();
    auto* group = child<QGroupBox>(QStringLiteral("GB_Argument"));
    const QPoint free(group->width() - 6, group->height() / 2);
    ASSERT_EQ(group->childAt(free), nullptr);
    QTest::mouseClick(group, Qt::LeftButton, {}, free);
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
    EXPECT_EQ(w->selection().argumentKind(), 1);

    pick(QStringLiteral("RB_Pk"));
    pick(QStringLiteral("Rb_P0"));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
}

// A press on the free area that the user drags off the group before letting
// go is no click: the Po range stays on show.
TEST_F(MainWindow, ArgumentGroupFreeArea_ReleasedOutside_IsNoClick) {
    openShown();
    auto* group = child<QGroupBox>(QStringLiteral("GB_Argument"));
    const QPoint free(group->width() - 6, group->height() / 2);
    ASSERT_EQ(group->childAt(free), nullptr);
    QTest::mousePress(group, Qt::LeftButton, {}, free);
    QTest::mouseRelease(group, Qt::LeftButton, {}, QPoint(group->width() + 40, group->height() / 2));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0max"))->isVisibleTo(w.get()));
}

TEST_F(MainWindow, MissingPicture_NamedInMessage_RestOfActionRuns) {
    ASSERT_TRUE(QFile::remove(QStringLiteral("Ris_SXEM/Sx7B.bmp")));
    open();
    EXPECT_TRUE(messages.empty());
    pick(QStringLiteral("RB_CPP2"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Ris_SXEM/Sx7B.bmp"))) << messages[0].text.toStdString();
    EXPECT_TRUE(image()->pixmap().isNull());
    EXPECT_EQ(w->selection().argumentKind(), 8);
    EXPECT_TRUE(edit(QStringLiteral("LbEd_dTspp2"))->isEnabled());
}

TEST_F(MainWindow, NoPicturesAtAll_StartUpStillCompletes) {
    ASSERT_TRUE(QDir(QStringLiteral("Ris_SXEM")).removeRecursively());
    open();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Ris_SXEM/Sx1B.bmp")));
    EXPECT_EQ(edit(QStringLiteral("LbEd_Pq"))->text(), QStringLiteral("4,497"));
    EXPECT_EQ(cell(0, 13), QStringLiteral("Yк.нд"));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_T0"))->isEnabled());
}

// The nine pictures the build renders beside the program are real bitmaps,
// one of its own for each scheme, and the scheme action shows them.
TEST_F(MainWindow, StagedPictures_ShownForEveryScheme) {
    QDir::setCurrent(QStringLiteral(TERBA_STAGE_DIR));
    open();
    std::vector<QImage> seen;
    auto check = [&](int scheme) {
        EXPECT_EQ(w->selection().schemeKind(), scheme);
        const QPixmap p = image()->pixmap();
        ASSERT_FALSE(p.isNull()) << scheme;
        EXPECT_GE(p.width(), 200) << scheme;
        const QImage img = p.toImage();
        for (const QImage& other : seen) EXPECT_NE(img, other) << scheme;
        seen.push_back(img);
    };
    check(1);
    for (auto [name, scheme] : {std::pair{"RB_C", 4}, std::pair{"RB_C2", 5}, std::pair{"RB_CPP", 6},
                                std::pair{"RB_CPP2", 7}, std::pair{"RB_GPP1", 8}, std::pair{"RadioButton1", 9}}) {
        pick(QString::fromLatin1(name));
        check(scheme);
    }
    pick(QStringLiteral("RB_X02"));
    pick(QStringLiteral("RB_GPP"));
    check(2);
    pick(QStringLiteral("RB_GPP2"));
    check(3);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// The bitmaps are made at the size of the picture area, so that the first
// paint shows them as drawn instead of scaling them.
TEST_F(MainWindow, StagedPictures_FitThePictureAreaUnscaled) {
    QDir::setCurrent(QStringLiteral(TERBA_STAGE_DIR));
    open();
    ASSERT_FALSE(image()->pixmap().isNull());
    EXPECT_EQ(image()->pixmap().size(), image()->contentsRect().size());
}

}  // namespace
}  // namespace mainwindow_test

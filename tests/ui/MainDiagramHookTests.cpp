// The way from the results table to a variant's cycle window: a double click
// on a variant row or the table's context menu, only while the table shows a
// finished run, and never changing anything of the main window.
#include "CycleDiagram.h"
#include "StatePointTable.h"
#include "Messages.h"
#include "ShownMainWindow.h"
#include "TfmTERBA.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <bit>
#include <memory>

namespace {

class DiagramHook : public ShownMainWindow {
protected:
    QTableWidget* table() const { return w->findChild<QTableWidget*>(QStringLiteral("StrG_ID")); }
    QPoint cellCentre(int row, int column) const {
        return table()->visualItemRect(table()->item(row, column)).center();
    }
    // As the mouse gives it: a click, then the second press that makes it double.
    void doubleClick(int row, int column) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        const QPoint at = cellCentre(row, column);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
    }
    QList<CycleDiagram*> cycleWindows() const { return w->findChildren<CycleDiagram*>(); }

    // The context menu of a cell: its one entry, triggered when `trigger`.
    QString contextEntry(int row, bool trigger, bool* enabled = nullptr) {
        QString text;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            if (!menu->actions().isEmpty()) {
                QAction* a = menu->actions().front();
                text = a->text();
                if (enabled) *enabled = a->isEnabled();
                if (trigger && a->isEnabled()) {
                    menu->close();
                    a->trigger();
                    return;
                }
            }
            menu->close();
        });
        const QPoint at = cellCentre(row, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table()->viewport(), &event);
        return text;
    }

    // What the main window holds that a cycle window must not change.
    struct State {
        QStringList cells;
        std::vector<std::uint64_t> series;
        QString buttons;
        QList<QTableWidgetSelectionRange> selection;
        bool editing;
        bool operator==(const State& o) const {
            return cells == o.cells && series == o.series && buttons == o.buttons && editing == o.editing &&
                   selection.size() == o.selection.size();
        }
    };
    State state() const {
        State s;
        for (int r = 0; r < table()->rowCount(); ++r)
            for (int c = 0; c < table()->columnCount(); ++c) s.cells << table()->item(r, c)->text();
        const study::StudyResult& r = w->result();
        for (int v = 1; v <= study::kMaxVariants; ++v) {
            s.series.push_back(std::bit_cast<std::uint64_t>(r.X[v]));
            s.series.push_back(r.KPDt[v] ? std::bit_cast<std::uint64_t>(*r.KPDt[v]) : 1);
            s.series.push_back(r.KPDi[v] ? std::bit_cast<std::uint64_t>(*r.KPDi[v]) : 1);
        }
        for (const char* n : {"BB_Ok", "Bt_Clear", "BtLine", "BtSxem", "BtExcel"})
            s.buttons += QString::fromLatin1(n) + (w->findChild<QPushButton*>(QString::fromLatin1(n))->isEnabled() ? "+" : "-");
        s.selection = table()->selectedRanges();
        // An open cell editor is a line edit on the table's viewport.
        s.editing = false;
        for (const QLineEdit* e : table()->viewport()->findChildren<QLineEdit*>()) s.editing |= e->isVisible();
        return s;
    }
};

TEST_F(DiagramHook, NothingOpensBeforeARun) {
    doubleClick(3, 9);
    EXPECT_TRUE(cycleWindows().isEmpty());
    EXPECT_TRUE(state().editing);  // the cell edits as before
    QTest::keyClick(table()->viewport()->focusWidget(), Qt::Key_Escape);
    bool enabled = true;
    EXPECT_EQ(contextEntry(3, true, &enabled), QStringLiteral("Цикл варианта 3"));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(cycleWindows().isEmpty());
    EXPECT_FALSE(w->variantCycleAvailable(1));
}

TEST_F(DiagramHook, DoubleClickOnAVariantRowOpensItsCycleAndChangesNothing) {
    click("BB_Ok");
    ASSERT_TRUE(w->variantCycleAvailable(15));
    // An editor the double click opened would close again when the cycle
    // window takes the focus; the delegate reports every editor it closes.
    int editors = 0;
    QObject::connect(table()->itemDelegate(), &QAbstractItemDelegate::closeEditor, [&editors] { ++editors; });
    doubleClick(4, 0);  // the variant's number
    const State before = state();
    doubleClick(7, 10);  // a result cell: it does not start editing
    ASSERT_EQ(cycleWindows().size(), 2);
    CycleDiagram* d = cycleWindows().back();
    EXPECT_EQ(d->variant(), 7);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isWindow());
    EXPECT_TRUE(d->titleText().startsWith(QStringLiteral("Цикл варианта 7: Po = ") + table()->item(7, 1)->text() +
                                           QStringLiteral(" МПа; Цикл Ренкина; КПДt = ")));
    EXPECT_EQ(d->cycleResult().KPDt, w->result().KPDt[7]);
    const State after = state();
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.series, before.series);
    EXPECT_EQ(after.buttons, before.buttons);
    EXPECT_FALSE(after.editing);
    EXPECT_EQ(editors, 0);
    EXPECT_TRUE(messages.isEmpty());
    // The header row and rows past the run open nothing.
    doubleClick(0, 3);
    EXPECT_EQ(cycleWindows().size(), 2);
}

TEST_F(DiagramHook, ContextMenuEntryOpensTheVariantUnderTheCursor) {
    click("BB_Ok");
    const State before = state();
    bool enabled = false;
    EXPECT_EQ(contextEntry(5, true, &enabled), QStringLiteral("Цикл варианта 5"));
    EXPECT_TRUE(enabled);
    ASSERT_EQ(cycleWindows().size(), 1);
    EXPECT_EQ(cycleWindows().front()->variant(), 5);
    EXPECT_TRUE(state() == before);
}

TEST_F(DiagramHook, FewerVariantsThanRowsOnlyTheRunsRows) {
    w->findChild<QLineEdit*>(QStringLiteral("LbEd_Nvar"))->setText(QStringLiteral("5"));
    click("BB_Ok");
    EXPECT_TRUE(w->variantCycleAvailable(5));
    EXPECT_FALSE(w->variantCycleAvailable(6));
    bool enabled = true;
    contextEntry(6, true, &enabled);
    EXPECT_FALSE(enabled);
    doubleClick(6, 2);
    EXPECT_TRUE(cycleWindows().isEmpty());
}

// After Clear the table shows no run; a window opened before keeps its
// variant through Clear and the next run of another scheme.
TEST_F(DiagramHook, ClearEndsTheWayInOpenWindowsKeepTheirCycle) {
    click("BB_Ok");
    doubleClick(2, 5);
    ASSERT_EQ(cycleWindows().size(), 1);
    CycleDiagram* d = cycleWindows().front();
    const QString title = d->titleText();
    const QString cell = d->pointTable()->cellText(2, 3);

    click("Bt_Clear");
    EXPECT_FALSE(w->variantCycleAvailable(2));
    doubleClick(2, 5);
    EXPECT_EQ(cycleWindows().size(), 1);

    QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("RB_C")), Qt::LeftButton, {}, QPoint(8, 8));
    click("BB_Ok");
    EXPECT_EQ(d->titleText(), title);
    EXPECT_EQ(d->pointTable()->cellText(2, 3), cell);
    doubleClick(2, 5);
    ASSERT_EQ(cycleWindows().size(), 2);
    EXPECT_TRUE(cycleWindows().back()->titleText().contains(QStringLiteral("ЦВД+ С+ ЦНД")));
}

}  // namespace

#include "ResultsTable.h"

#include "TableText.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>


namespace {
const QColor kFixedColour(255, 255, 0);  // yellow
}

ResultsTable::ResultsTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0 || c == 0) {
                // Fixed cells: shown, never edited or selected.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(kFixedColour);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            setItem(r, c, item);
        }
    }
}

QString ResultsTable::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ResultsTable::setCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = item(row, column)) it->setText(text);
}

void ResultsTable::setRowToolTip(int row, const QString& text) {
    for (int c = 0; c < columnCount(); ++c)
        if (QTableWidgetItem* it = item(row, c)) it->setToolTip(text);
}

QString ResultsTable::rowToolTip(int row) const {
    const QTableWidgetItem* it = item(row, 0);
    return it ? it->toolTip() : QString();
}

void ResultsTable::selectBlock(int top, int left, int bottom, int right) {
    clearSelection();
    if (bottom < top || right < left) return;
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    setCurrentItem(item(top, left), QItemSelectionModel::NoUpdate);
}

QString ResultsTable::selectedBlockText() const { return ui::selectedBlockText(*this, false); }

void ResultsTable::copySelection() const {
    const QString text = selectedBlockText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void ResultsTable::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

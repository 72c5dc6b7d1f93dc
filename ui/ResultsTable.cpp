/*
 * Keeps a text grid whose columns are wide enough for their contents and whose height shows every
 * row. Widths pass through two vectors: floors_ holds the caller's minimum text widths, and need_
 * the full width each column must have. fitColumns rebuilds need_ from the floors and the cells, a
 * changed cell can only raise its own column's entry, and layOutColumns turns need_ into real
 * column widths, the scroll bar and the table's height. Until the first fitColumns, need_ is empty
 * and cell changes lay nothing out.
 */
#include "ResultsTable.h"

#include "TableText.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>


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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Every cell gets an item here because the accessors skip a cell without one:
            // setCellText would silently drop its text. The change signal is connected only after
            // this loop.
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
    // A text that needs more room widens its column at once, typed or
    // written by a run.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        const auto c = static_cast<std::size_t>(it->column());
        if (c >= need_.size()) return;
        const int w = widthFor(it->text());
        // Only growth is handled here; a column whose longest text got shorter keeps its width
        // until fitColumns runs.
        if (w > need_[c]) {
            need_[c] = w;
            layOutColumns();
        }
    });
}

int ResultsTable::widthFor(const QString& text) const {
    // The item view's text margins on both sides, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a style margin of 2, margin is 3, so a text 40 pixels wide with the grid shown needs 40
    // + 6 + 1 + 2 = 49.
    return fontMetrics().horizontalAdvance(text) + 2 * margin + (showGrid() ? 1 : 0) + 2;
}

void ResultsTable::setColumnFloors(const std::vector<int>& widths) {
    floors_ = widths;
    // A short list is padded with zeros and a long one cut, so fitColumns can index floors_ by any
    // column.
    floors_.resize(static_cast<std::size_t>(columnCount()), 0);
    fitColumns();
}

void ResultsTable::fitColumns() {
    need_.assign(static_cast<std::size_t>(columnCount()), 0);
    for (int c = 0; c < columnCount(); ++c) {
        int w = floors_.empty() ? 0 : widthFor(QString()) + floors_[static_cast<std::size_t>(c)];
        for (int r = 0; r < rowCount(); ++r)
            if (const QTableWidgetItem* it = item(r, c)) w = std::max(w, widthFor(it->text()));
        need_[static_cast<std::size_t>(c)] = w;
    }
    layOutColumns();
}

void ResultsTable::layOutColumns() {
    const int frame = 2 * frameWidth();
    const int avail = width() - frame;
    int total = 0;
    for (int w : need_) total += w;
    const bool scrolls = total > avail;
    // The spare width shared out evenly, the last column taking the rest.
    const int n = columnCount();
    // Integer division leaves a remainder for the last column: with 500 pixels available, 7
    // columns and a total of 470, each gets 30 / 7 = 4 more, and the last one 30 - 24 = 6.
    const int share = scrolls || n == 0 ? 0 : (avail - total) / n;
    int used = 0;
    for (int c = 0; c < n; ++c) {
        const int w = need_[static_cast<std::size_t>(c)] + share;
        setColumnWidth(c, !scrolls && c == n - 1 ? avail - used : w);
        used += w;
    }
    setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int rows = 0;
    for (int r = 0; r < rowCount(); ++r) rows += rowHeight(r);
    const int h = rows + frame + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
    if (h != height()) {
        setFixedHeight(h);
        emit heightChanged();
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
    // NoUpdate moves the current cell without touching the block just selected.
    setCurrentItem(item(top, left), QItemSelectionModel::NoUpdate);
}

QString ResultsTable::selectedBlockText() const { return ui::selectedBlockText(*this, false); }

void ResultsTable::copySelection() const {
    const QString text = selectedBlockText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Copy is taken before the base class sees it, since the item view's own handling copies just the
// current cell.
void ResultsTable::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

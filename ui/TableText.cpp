/*
 * Builds the text in two passes: the selected items first give the smallest block of rows and
 * columns that holds them all, then that block is written out row by row.
 */
#include "TableText.h"

#include <QStringList>
#include <QTableWidget>

#include <algorithm>
#include <climits>

namespace ui {

QString selectedBlockText(const QTableWidget& table, bool withHeaders) {
    // Items, not ranges: a range may run over fixed cells, which are never
    // selected themselves.
    const QList<QTableWidgetItem*> items = table.selectedItems();
    if (items.isEmpty()) return {};
    // Starting from opposite extremes lets the first item set all four bounds. Cells (1,2) and
    // (3,4) give rows 1 to 3 and columns 2 to 4, so three lines of three cells.
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QTableWidgetItem* it : items) {
        top = std::min(top, it->row());
        left = std::min(left, it->column());
        bottom = std::max(bottom, it->row());
        right = std::max(right, it->column());
    }
    QStringList lines;
    if (withHeaders) {
        QStringList header;
        for (int c = left; c <= right; ++c) {
            const QTableWidgetItem* h = table.horizontalHeaderItem(c);
            header << (h ? h->text() : QString());
        }
        lines << header.join(QLatin1Char('\t'));
    }
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) {
            const QTableWidgetItem* it = table.item(r, c);
            cells << (it && it->isSelected() ? it->text() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // The last line ends in a newline too.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace ui

/*
 * Shows the state points of several passes in one read-only grid: a yellow title row across all
 * columns for each pass, then a row for each of its points. setPasses rebuilds everything, filling
 * the cells and sizing the columns before it puts in the final title texts. The title rows it
 * records let fitTitleRows set their heights, then and after each resize, and the recorded row
 * ranges answer passRows.
 */
#include "StatePointTable.h"

#include "TableText.h"
#include "study/WindowTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QColor kFixedColour(255, 255, 0);  // yellow, as the results table

using study::window::kPointColumns;
// Only the number of columns is checked here. Their order must also agree with the values array in
// setPasses, which is indexed by the same column number.
static_assert(std::size(kPointColumns) == StatePointTable::kColumns);

QString number(const std::optional<double>& v, int decimals, const QLocale& locale) {
    if (!v || !std::isfinite(*v)) return {};
    // For example, -0.004 with 2 decimals scales to -0.4 and rounds to zero, so 0.0 is formatted;
    // -0.006 rounds to -1 and keeps its sign.
    const double scale = std::pow(10.0, decimals);
    // A value that rounds to zero is written without a sign.
    const double shown = std::round(*v * scale) == 0 ? 0.0 : *v;
    return locale.toString(shown, 'f', decimals);
}

}  // namespace

StatePointTable::StatePointTable(QWidget* parent) : QTableWidget(0, kColumns, parent) {
    setObjectName(QStringLiteral("StatePoints"));
    QStringList headers;
    for (const auto& c : kPointColumns) headers << QString::fromUtf8(c.header);
    setHorizontalHeaderLabels(headers);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #ffff00; "
                                                     "border: 1px solid #a0a0a0; padding: 2px; }"));
    // The numbers of the points on the diagrams.
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
}

void StatePointTable::setPasses(const std::vector<Pass>& passes, const QLocale& localeOfUser) {
    // The locale's separator, but no digit groups: a copied cell must read
    // back as one number.
    QLocale locale = localeOfUser;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Spans belong to row positions, so one left from an earlier call would stretch over the cells
    // of a point that now stands in that row.
    clearSpans();
    passRows_.clear();
    titleRows_.clear();
    int rows = 0;
    // The count must match the steps of r below: one for the title and one for each point, a null
    // list counting as none. Passes of 3 and 0 points make 4 + 1 = 5 rows.
    for (const Pass& pass : passes) rows += 1 + static_cast<int>(pass.points ? pass.points->size() : 0);
    setRowCount(rows);

    int r = 0;
    for (const Pass& pass : passes) {
        const bool empty = !pass.points || pass.points->empty();
        // The note goes in once the columns have their widths, so that a
        // long one wraps within them instead of widening the first.
        auto* title = new QTableWidgetItem(pass.title);
        // The full text waits in the item's user data until the columns are sized. The note is
        // added only for a pass without points.
        title->setData(Qt::UserRole, empty && !pass.note.isEmpty() ? pass.title + QStringLiteral(": ") + pass.note
                                                                   : pass.title);
        titleRows_.push_back(r);
        // An empty header item keeps the view from showing its own row number beside the title.
        setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        title->setFlags(Qt::ItemIsEnabled);
        title->setBackground(kFixedColour);
        QFont bold = font();
        bold.setBold(true);
        title->setFont(bold);
        setItem(r, 0, title);
        setSpan(r, 0, 1, kColumns);
        ++r;
        const int first = r;
        if (pass.points) {
            for (std::size_t k = 0; k < pass.points->size(); ++k) {
                const tabl1::StatePoint& p = (*pass.points)[k];
                // The list of numbers may be shorter than the points; a missing number, zero or a
                // negative one leaves the row header blank.
                const int n = k < pass.numbers.size() ? pass.numbers[k] : 0;
                setVerticalHeaderItem(r, new QTableWidgetItem(n > 0 ? QString::number(n) : QString()));
                // Column 0 holds the name, so its slot is only a filler that keeps the other
                // indices in step with kPointColumns.
                const std::optional<double> values[kColumns] = {std::nullopt, p.p, p.t, p.h, p.s, p.x, p.flow};
                auto* name = new QTableWidgetItem(QString::fromStdString(p.name));
                name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                setItem(r, 0, name);
                for (int c = 1; c < kColumns; ++c) {
                    auto* item = new QTableWidgetItem(number(values[c], kPointColumns[c].decimals, locale));
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    setItem(r, c, item);
                }
                ++r;
            }
        }
        // The range is half-open and leaves out the title row: a title in row 0 with 3 points
        // gives {1, 4}, and a pass without points gives two equal ends.
        passRows_.push_back({pass.title, {first, r}});
    }
    resizeColumnsToContents();
    // This comes before fitTitleRows because it sets the height of every row and would undo the
    // title heights.
    resizeRowsToContents();
    for (int row : titleRows_)
        if (QTableWidgetItem* t = item(row, 0)) t->setText(t->data(Qt::UserRole).toString());
    fitTitleRows();
}

void StatePointTable::fitTitleRows() {
    int spanned = 0;
    for (int c = 0; c < kColumns; ++c) spanned += columnWidth(c);
    // Titles wrap within the visible part of the columns: with 700 pixels of columns in a 500
    // pixel viewport the width is 492. The floor of 40 keeps it positive in a very narrow window.
    const int width = std::max(40, std::min(spanned, viewport()->width()) - 8);
    for (int row : titleRows_) {
        const QTableWidgetItem* t = item(row, 0);
        if (!t) continue;
        const QFontMetrics fm(t->font());
        // The rectangle's height is just a generous limit; the height that counts is that of the
        // wrapped text returned.
        const int h = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, t->text()).height() + 6;
        setRowHeight(row, std::max(h, verticalHeader()->defaultSectionSize()));
    }
}

void StatePointTable::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fitTitleRows();
}

QString StatePointTable::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

// With equal titles the first pass wins. An unknown title gives {0, 0}, an empty range, so a loop
// over it does nothing.
std::pair<int, int> StatePointTable::passRows(const QString& title) const {
    for (const auto& [t, rows] : passRows_)
        if (t == title) return rows;
    return {0, 0};
}

QString StatePointTable::selectedBlockText() const { return ui::selectedBlockText(*this, true); }

void StatePointTable::copySelection() const {
    const QString text = selectedBlockText();
    // With nothing to copy the clipboard keeps what it had.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void StatePointTable::keyPressEvent(QKeyEvent* event) {
    // Copy is handled before the base class sees the key, since the view's own copy takes the
    // current cell alone.
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

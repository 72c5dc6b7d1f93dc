/*
 * Lays content out down the pages of a PDF. A cursor, y_, moves through the usable area of the
 * page: a block measures its height, lets waiting headings be placed, asks for room, draws at the
 * cursor and moves it past itself. Headings are queued and drawn when the next block, a new page
 * or the end calls for them. Measuring and drawing have to use the same font and the same device,
 * or the cursor drifts away from what was painted.
 */
#include "ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

namespace ui::report {

const QString kSerif = QStringLiteral("Liberation Serif");
const QString kSans = QStringLiteral("Liberation Sans");

QFont font(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Pages::Pages(QPdfWriter& writer, QPainter& painter, int totalPages)
    : writer_(writer), p_(painter), area_(writer.pageLayout().paintRectPixels(kResolution)), total_(totalPages) {
    // The painter's origin is the corner inside the margins, not that of the sheet, so the area
    // starts at 0, 0.
    area_.moveTopLeft(QPointF(0, 0));
    // The foot of the page keeps a strip for the page number.
    area_.setBottom(area_.bottom() - points(18));
    y_ = area_.top();
}

void Pages::footer() {
    // The title page carries no number but counts.
    if (page_ == 1 || total_ == 0) return;
    p_.setFont(font(kSerif, 10));
    p_.setPen(Qt::black);
    // Fills the strip kept by the constructor: 6 points of gap and 12 of text make its 18.
    p_.drawText(QRectF(area_.left(), area_.bottom() + points(6), area_.width(), points(12)), Qt::AlignHCenter,
                QStringLiteral("стр. %1 из %2").arg(page_).arg(total_));
}

void Pages::newPage() {
    placeHeadings(0);
    // The footer comes before writer_.newPage(), after which the painter draws on the new page,
    // and before page_ grows, so it carries the number of the page being left.
    footer();
    writer_.newPage();
    ++page_;
    y_ = area_.top();
}

// To be called once after the last block: newPage writes the footer of the pages it leaves, and
// the last page is left by none.
void Pages::finish() {
    placeHeadings(0);
    footer();
}

// At the top of a page nothing is done, however large `h` is. A block taller than the page would
// otherwise ask for new pages without end.
void Pages::need(double h) {
    if (y_ + h > area_.bottom() && y_ > area_.top()) newPage();
}

// Measures the wrapped text so that waiting headings know the height that follows them, then draws
// it. The frame's height of 1e6 is merely room for the measurement to grow.
void Pages::text(const QString& t, const QFont& f, Qt::Alignment align, double indent) {
    p_.setFont(f);
    const QRectF frame(area_.left() + indent, 0, area_.width() - indent, 1e6);
    placeHeadings(p_.boundingRect(frame, int(align) | Qt::TextWordWrap, t).height());
    drawText(t, f, align, indent);
}

// The part without headings, which placeHeadings itself uses to draw them. A text is painted in
// one piece and not divided between pages.
void Pages::drawText(const QString& t, const QFont& f, Qt::Alignment align, double indent) {
    p_.setFont(f);
    const QRectF frame(area_.left() + indent, 0, area_.width() - indent, 1e6);
    const QRectF box = p_.boundingRect(frame, int(align) | Qt::TextWordWrap, t);
    need(box.height());
    p_.setPen(Qt::black);
    p_.drawText(QRectF(frame.left(), y_, frame.width(), box.height()), int(align) | Qt::TextWordWrap, t);
    y_ += box.height();
}

void Pages::html(const QString& html, double size, Qt::Alignment align) {
    QTextDocument doc;
    // Makes the layout measure fonts at the writer's resolution. Without it the sizes would be
    // those of the screen and would not match area_.width().
    doc.documentLayout()->setPaintDevice(&writer_);
    doc.setDefaultFont(font(kSerif, size));
    doc.setDocumentMargin(0);
    doc.setTextWidth(area_.width());
    doc.setHtml(align & Qt::AlignHCenter ? QStringLiteral("<div align=\"center\">") + html + QStringLiteral("</div>")
                                         : html);
    const double h = doc.size().height();
    placeHeadings(h);
    need(h);
    p_.save();
    // The document draws from its own origin, so the painter is moved to the cursor for the call.
    p_.translate(area_.left(), y_);
    doc.drawContents(&p_);
    p_.restore();
    y_ += h;
}

void Pages::heading(const QString& t, double size) { headings_.push_back({t, size}); }

void Pages::placeHeadings(double h) {
    if (headings_.empty()) return;
    double total = 0;
    for (const Heading& hd : headings_) {
        p_.setFont(font(kSerif, hd.points, true));
        // Space above of 0.8 of the font size, 4 points below and the wrapped text: a one-line
        // heading of 10 points takes 12 points plus its line.
        total += points(hd.points * 0.8) + points(4) +
                 p_.boundingRect(QRectF(area_.left(), 0, area_.width(), 1e6), Qt::TextWordWrap, hd.text).height();
    }
    need(total + std::min(h, area_.height() - total));
    const std::vector<Heading> pending = std::move(headings_);
    headings_.clear();
    for (const Heading& hd : pending) {
        // No space above at the top of a page, although the sum above counted it.
        if (y_ > area_.top()) skip(points(hd.points * 0.8));
        drawText(hd.text, font(kSerif, hd.points, true), Qt::AlignLeft, 0);
        skip(points(4));
    }
}

double Pages::pad(const QFontMetricsF& fm) { return 0.3 * fm.height(); }

void Pages::table(const std::vector<QStringList>& rows, double fontPoints, int headerRows,
                  const std::function<bool(int)>& boldRow, int leftColumns, const QString& title) {
    if (rows.empty()) return;
    // The longest row sets the number of columns; shorter rows are filled up with empty cells.
    const int columns = static_cast<int>(
        std::max_element(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.size() < b.size(); })->size());
    std::vector<double> widths;
    QFont f = font(kSans, fontPoints);
    // Tries the table at a font size and makes the font smaller until the columns fit or 7 points
    // are reached. Widths are measured in bold, so header and bold rows fit as well.
    for (;;) {
        widths.assign(columns, 0);
        const QFontMetricsF fm(f, &writer_);
        QFont bold = f;
        bold.setBold(true);
        const QFontMetricsF fb(bold, &writer_);
        for (const QStringList& row : rows)
            for (int c = 0; c < row.size(); ++c)
                for (const QString& part : row[c].split(QLatin1Char('\n')))
                    widths[c] = std::max(widths[c], fb.horizontalAdvance(part) + 2 * pad(fm));
        double total = 0;
        for (double w : widths) total += w;
        if (total <= area_.width() || f.pointSizeF() <= 7) {
            // The table spans the page: wider columns, or narrower ones at the
            // smallest font.
            for (double& w : widths) w *= area_.width() / total;
            break;
        }
        // Shrinks by the ratio needed, but by no more than 15% a pass, and measures again. A table
        // 1.1 times too wide goes from 10 to about 9.1 points; one 1.5 times too wide goes to 8.5
        // first.
        f.setPointSizeF(std::max(7.0, f.pointSizeF() * std::max(0.85, area_.width() / total)));
    }
    const QFontMetricsF fm(f, &writer_);
    // Cells break only at their own line feeds, as they are drawn without word wrap, so counting
    // those gives the height of the row.
    const auto rowHeight = [&](const QStringList& row) {
        int lines = 1;
        for (const QString& cell : row) lines = std::max(lines, static_cast<int>(cell.count(QLatin1Char('\n'))) + 1);
        return lines * fm.lineSpacing() + 2 * pad(fm);
    };
    // Draws at the cursor without asking for room; the callers have done that. A pen of width 0 is
    // the thinnest line of the device.
    const auto drawRow = [&](const QStringList& row, bool header, bool bold) {
        const double h = rowHeight(row);
        QFont cellFont = f;
        cellFont.setBold(header || bold);
        p_.setFont(cellFont);
        double x = area_.left();
        for (int c = 0; c < columns; ++c) {
            const QRectF cell(x, y_, widths[c], h);
            if (header) p_.fillRect(cell, QColor(235, 235, 235));
            p_.setPen(QPen(Qt::black, 0));
            p_.drawRect(cell);
            const QString t = c < row.size() ? row[c] : QString();
            const Qt::Alignment align = header            ? Qt::AlignCenter
                                        : c < leftColumns ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter;
            p_.drawText(cell.adjusted(pad(fm), 0, -pad(fm), 0), int(align), t);
            x += widths[c];
        }
        y_ += h;
    };
    double headerHeight = 0;
    for (int r = 0; r < headerRows && r < static_cast<int>(rows.size()); ++r) headerHeight += rowHeight(rows[r]);
    // A table that fits on a page is kept whole; a longer one starts with
    // its header and a row at least.
    const QFont titleFont = font(kSerif, 10, true);
    const double titleHeight =
        title.isEmpty() ? 0 : QFontMetricsF(titleFont, &writer_).lineSpacing() * 1.5 + points(2);
    double whole = titleHeight;
    for (const QStringList& row : rows) whole += rowHeight(row);
    // What must fit below the cursor before the table starts: the whole table if a page can hold
    // it, else the title, the header and the first row of data.
    const double first = whole <= area_.height()
                             ? whole
                             : titleHeight + headerHeight +
                                   (rows.size() > static_cast<std::size_t>(headerRows) ? rowHeight(rows[headerRows]) : 0);
    placeHeadings(first);
    need(first);
    if (!title.isEmpty()) {
        text(title, titleFont);
        skip(points(2));
    }
    for (int r = 0; r < headerRows && r < static_cast<int>(rows.size()); ++r) drawRow(rows[r], true, false);
    for (int r = headerRows; r < static_cast<int>(rows.size()); ++r) {
        // Rows are not split. One that does not fit goes to a new page, under a repeated header.
        if (y_ + rowHeight(rows[r]) > area_.bottom()) {
            newPage();
            for (int k = 0; k < headerRows; ++k) drawRow(rows[k], true, false);
        }
        // boldRow gets the index in `rows`, header rows counted; an empty function means no bold
        // rows.
        drawRow(rows[r], false, boldRow && boldRow(r));
    }
}

void Pages::image(const QImage& picture, double maxWidth, double maxHeight) {
    if (picture.isNull()) return;
    // The smaller ratio keeps the proportions within both limits, and may enlarge: 800 by 600 into
    // 400 by 200 is scaled by 1/3 to about 267 by 200.
    const double scale = std::min(maxWidth / picture.width(), maxHeight / picture.height());
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    placeHeadings(size.height());
    need(size.height());
    p_.drawImage(QRectF(QPointF(area_.left() + (area_.width() - size.width()) / 2, y_), size), picture);
    y_ += size.height();
}

// Hands a strip of the full width to `paint`. What that does to pen, font or clipping is undone
// afterwards, and the cursor moves by `height` whatever was drawn.
void Pages::area(double height, const std::function<void(QPainter&, const QRectF&)>& paint) {
    placeHeadings(height);
    need(height);
    p_.save();
    paint(p_, QRectF(area_.left(), y_, area_.width(), height));
    p_.restore();
    y_ += height;
}

void Pages::ruledLines(int lines) {
    placeHeadings(points(22) * std::max(1, lines));
    const double step = points(22);
    p_.setPen(QPen(QColor(120, 120, 120), points(0.5)));
    int drawn = 0;
    // Zero lines means as many as fit down to the bottom of the area. The loop opens no page, so
    // it stops at the bottom even if fewer than `lines` are drawn. Three lines from 100 points
    // stand at 122, 144 and 166, and the cursor ends at 172.
    for (double y = y_ + step; y <= area_.bottom() && (lines == 0 || drawn < lines); y += step, ++drawn) {
        p_.drawLine(QPointF(area_.left(), y), QPointF(area_.right(), y));
        y_ = y;
    }
    y_ += points(6);
}

}  // namespace ui::report

#include "Pagination.h"

#include "Figures.h"
#include "LineBinding.h"
#include "TheoryLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <optional>
#include <vector>

namespace theory {

namespace {

int pageAt(const QTextDocument& doc, double y) { return int(y / doc.pageSize().height()); }

int pageOfFirstLine(QTextDocument& doc, const QTextBlock& b) {
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    const double y = b.layout()->lineCount() > 0 ? r.top() + b.layout()->lineAt(0).rect().bottom()
                                                 : r.top();
    return pageAt(doc, y);
}

bool breaksBefore(const QTextBlock& b) {
    return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

void breakBefore(const QTextBlock& b) {
    QTextBlockFormat format = b.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(b).setBlockFormat(format);
}

// A heading whose next paragraph starts on a later page.
bool moveOneLonelyHeading(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid() && b.next().isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || breaksBefore(b)) continue;
        if (pageOfFirstLine(doc, b.next()) > pageOfFirstLine(doc, b)) {
            breakBefore(b);
            return true;
        }
    }
    return false;
}

constexpr int kContentsProperty = QTextFormat::UserProperty + 40;

bool isContents(const QTextTable* t) { return t->format().property(kContentsProperty).toBool(); }

std::vector<QTextTable*> tables(QTextDocument& doc) {
    std::vector<QTextTable*> found;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) found.push_back(t);
    return found;
}

// A table that runs onto the next page after fewer than three of its rows
// below the header starts on that next page instead.
bool moveOneShortTableStart(QTextDocument& doc) {
    for (QTextTable* t : tables(doc)) {
        if (isContents(t) || (t->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const int header = t->format().headerRowCount();
        const int first = pageOfFirstLine(doc, t->cellAt(header, 0).firstCursorPosition().block());
        const int last = pageOfFirstLine(doc, t->cellAt(t->rows() - 1, 0).firstCursorPosition().block());
        if (first == last) continue;
        int rowsOnFirst = 0;
        for (int r = header; r < t->rows(); ++r)
            if (pageOfFirstLine(doc, t->cellAt(r, 0).firstCursorPosition().block()) == first)
                ++rowsOnFirst;
        if (rowsOnFirst < 3) {
            QTextFrameFormat f = t->frameFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            t->setFrameFormat(f);
            return true;
        }
    }
    return false;
}

// The page of a table's row r.
int pageOfRow(QTextDocument& doc, QTextTable* t, int r) {
    return pageOfFirstLine(doc, t->cellAt(r, 0).firstCursorPosition().block());
}

void copyCell(const QTextTableCell& from, QTextTableCell to) {
    to.setFormat(from.format());
    QTextCursor source = from.firstCursorPosition();
    source.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QTextCursor target = to.firstCursorPosition();
    target.setBlockFormat(from.firstCursorPosition().blockFormat());
    target.insertFragment(QTextDocumentFragment(source));
}

// A table that runs onto the next page is parted there: the rest becomes a
// table of its own on that page, headed "Продолжение таблицы N" and the
// column titles, in place of the whole caption repeated.
bool splitOneTable(QTextDocument& doc) {
    static const QRegularExpression number(QStringLiteral("^Таблица (\\d+)"));
    for (QTextTable* t : tables(doc)) {
        const int header = t->format().headerRowCount();
        if (isContents(t) || header < 2) continue;
        const QRegularExpressionMatch m = number.match(t->cellAt(0, 0).firstCursorPosition().block().text());
        if (!m.hasMatch()) continue;
        const int first = pageOfRow(doc, t, header);
        int split = header;
        while (split < t->rows() && pageOfRow(doc, t, split) == first) ++split;
        if (split == t->rows()) continue;

        QTextCursor after(&doc);
        after.setPosition(t->lastPosition() + 1);
        QTextTableFormat format = t->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextTable* rest = after.insertTable(header + t->rows() - split, t->columns(), format);
        rest->mergeCells(0, 0, 1, t->columns());
        const QTextTableCell caption = t->cellAt(0, 0);
        QTextTableCell head = rest->cellAt(0, 0);
        head.setFormat(caption.format());
        QTextCursor c = rest->cellAt(0, 0).firstCursorPosition();
        c.setBlockFormat(caption.firstCursorPosition().blockFormat());
        QTextCharFormat italic = caption.firstCursorPosition().charFormat();
        italic.setFontItalic(true);
        c.insertText(QStringLiteral("Продолжение таблицы ") + m.captured(1), italic);
        for (int r = 1; r < header; ++r)
            for (int col = 0; col < t->columns(); ++col) copyCell(t->cellAt(r, col), rest->cellAt(r, col));
        for (int r = split; r < t->rows(); ++r)
            for (int col = 0; col < t->columns(); ++col)
                copyCell(t->cellAt(r, col), rest->cellAt(header + r - split, col));
        t->removeRows(split, t->rows() - split);
        return true;
    }
    return false;
}

// The header rows of a table are its caption and column titles (its <thead>):
// they repeat on every page the table runs onto.
void checkTableHeaders(QTextDocument& doc) {
    for (QTextTable* t : tables(doc))
        if (!isContents(t) && t->format().headerRowCount() == 0) fail("a table without header rows");
}

// The figure's object, when `b` holds nothing else.
std::optional<QTextCharFormat> figureIn(const QTextBlock& b) {
    if (b.text().trimmed() != QString(QChar::ObjectReplacementCharacter)) return std::nullopt;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().objectType() == kFigureObject) return it.fragment().charFormat();
    return std::nullopt;
}

bool isFigure(const QTextBlock& b) { return figureIn(b).has_value(); }

bool isPlainParagraph(const QTextBlock& b) {
    return b.isValid() && b.blockFormat().headingLevel() == 0 && !isFigure(b) && !b.textList() &&
           !QTextCursor(b).currentTable() && !breaksBefore(b) && !b.text().contains("{{");
}

// The empty height at the foot of the page before `b`, as a share of the
// text height of a page.
double emptyShareBefore(QTextDocument& doc, const QTextBlock& b) {
    const QTextFrameFormat root = doc.rootFrame()->frameFormat();
    const double page = doc.pageSize().height();
    const double text = page - root.topMargin() - root.bottomMargin();
    // A line that does not fit is moved down inside its block: the top of the
    // block's first line is where the figure really starts.
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    const double top = b.layout()->lineCount() > 0 ? r.top() + b.layout()->lineAt(0).y() : r.top();
    const QTextBlock previous = b.previous();
    const QRectF pr = doc.documentLayout()->blockBoundingRect(previous);
    const int lines = previous.layout()->lineCount();
    const double previousBottom = lines > 0 ? pr.top() + previous.layout()->lineAt(lines - 1).rect().bottom()
                                            : pr.bottom();
    const int p = pageAt(doc, top);
    if (pageAt(doc, previousBottom) != p - 1) return 0;
    return (p * page - root.bottomMargin() - previousBottom) / text;
}

// A figure too tall for the rest of a page leaves that rest empty; the
// paragraph after it is put in front of it instead, as a float would be.
// No page is to be more than a quarter empty; the block rectangles hold their
// margins, so the move starts a little below that.
constexpr double kMostEmpty = 0.18;
bool floatOneFigure(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!isFigure(b) || breaksBefore(b) || !b.previous().isValid()) continue;
        const QTextBlock next = b.next();
        if (!isPlainParagraph(next) || emptyShareBefore(doc, b) <= kMostEmpty) continue;
        const QTextBlockFormat blockFormat = b.blockFormat();
        const QTextCharFormat objectFormat = *figureIn(b);
        QTextCursor figure(b);
        figure.setPosition(b.position() + b.length(), QTextCursor::KeepAnchor);
        figure.removeSelectedText();
        QTextCursor after(doc.findBlock(figure.position()));
        after.movePosition(QTextCursor::EndOfBlock);
        after.insertBlock(blockFormat, objectFormat);
        after.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat);
        return true;
    }
    return false;
}

std::vector<QTextBlock> chapterHeadings(QTextDocument& doc) {
    std::vector<QTextBlock> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 1) found.push_back(b);
    return found;
}

void placeBreaks(QTextDocument& doc) {
    checkTableHeaders(doc);
    // One break is moved at a time, since each move reflows everything after it.
    for (int moved = 0; moved < 200; ++moved)
        if (!moveOneLonelyHeading(doc) && !moveOneShortTableStart(doc) && !floatOneFigure(doc) &&
            !splitOneTable(doc))
            return;
    fail("page breaks do not settle");
}

}  // namespace

void paginate(QTextDocument& doc) {
    const QRegularExpression marker(QStringLiteral("\\{\\{toc\\}\\}"));
    QTextCursor at = doc.find(marker);
    if (at.isNull()) fail("the text has no {{toc}}");
    const std::vector<QTextBlock> headings = chapterHeadings(doc);
    at.removeSelectedText();
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 92),
                                      QTextLength(QTextLength::PercentageLength, 8)});
    format.setProperty(kContentsProperty, true);
    QTextTable* table = at.insertTable(int(headings.size()), 2, format);
    // Numbers are written once the breaks are placed; the table has its final
    // size already, so writing them moves nothing.
    std::vector<QString> titles;
    for (const QTextBlock& h : headings) titles.push_back(h.text());
    for (int r = 0; r < int(titles.size()); ++r) {
        table->cellAt(r, 0).firstCursorPosition().insertText(titles[std::size_t(r)]);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        QTextCursor c = table->cellAt(r, 1).firstCursorPosition();
        c.setBlockFormat(right);
        c.insertText(QStringLiteral("00"));
    }
    placeBreaks(doc);
    const std::vector<QTextBlock> placed = chapterHeadings(doc);
    std::vector<int> pages;
    for (const QTextBlock& h : placed) pages.push_back(pageOfFirstLine(doc, h) + 1);
    for (int r = 0; r < int(pages.size()); ++r) {
        QTextCursor c = table->cellAt(r, 1).firstCursorPosition();
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(QString::number(pages[std::size_t(r)]));
    }
    for (int r = 0; r < int(placed.size()); ++r)
        if (pageOfFirstLine(doc, placed[std::size_t(r)]) + 1 != pages[std::size_t(r)])
            fail("the contents moved a chapter");
}

void checkLineEnds(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const int at = layout->lineAt(i).textStart();
            if (partsBoundPair(b.text(), at))
                fail("a line ends inside \"" + b.text().mid(std::max(0, at - 20), 40) + "\"");
        }
    }
}

int printPages(QTextDocument& doc, QPdfWriter& writer, const QString& running) {
    QPainter painter(&writer);
    painter.scale(writer.resolution() / kLayoutDpi, writer.resolution() / kLayoutDpi);
    const QSizeF page = doc.pageSize();
    const int pages = doc.pageCount();
    const QFont footer = figureFont(kTextFamily, 10);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        // Only the text area is drawn: the background of a box that runs
        // onto the next page stops at the margins instead of crossing the
        // page number and the running header.
        const QTextFrameFormat root = doc.rootFrame()->frameFormat();
        const double top = root.topMargin() - mm(0.5);
        const double height = page.height() - root.topMargin() - root.bottomMargin() + mm(1);
        doc.drawContents(&painter, QRectF(0, i * page.height() + top, page.width(), height));
        painter.restore();
        if (i == 0) continue;
        painter.setFont(footer);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height() - mm(12), page.width(), mm(6)),
                         Qt::AlignHCenter | Qt::AlignVCenter, QString::number(i + 1));
        painter.setPen(QPen(QColor(120, 120, 120), mm(0.15)));
        painter.drawLine(QPointF(mm(25), mm(12)), QPointF(page.width() - mm(15), mm(12)));
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QRectF(mm(25), mm(6), page.width() - mm(40), mm(5.5)),
                         Qt::AlignRight | Qt::AlignVCenter, running);
    }
    if (!painter.end()) fail("the document cannot be written");
    return pages;
}

}  // namespace theory

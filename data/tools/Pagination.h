// Pages of the theory document: where the breaks fall, the contents' page
// numbers, and the printed pages with their header and footer.
#pragma once

#include <QString>

class QPdfWriter;
class QTextDocument;

namespace theory {

// Fills the contents ({{toc}}) with every chapter heading, then moves breaks
// until every heading and table sits well on its page (a heading never alone
// at the foot of a page, a table never split after fewer than three rows) and
// writes each chapter's page into the contents. A figure that would leave
// more than a quarter of a page empty lets the next paragraph pass it.
void paginate(QTextDocument& doc);

// Prints every page; returns the number of pages.
// Fails when a line of the laid-out document ends inside a pair that the
// text binds (a range, a quotient, a number and its "процентного пункта").
void checkLineEnds(QTextDocument& doc);

int printPages(QTextDocument& doc, QPdfWriter& writer, const QString& running);

}  // namespace theory

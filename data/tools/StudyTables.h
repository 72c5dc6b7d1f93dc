// The tables of the theory document, cell by cell as the window writes them.
#pragma once

#include <QString>

namespace theory {

// The HTML of table `id` ({{table:ID|caption}} in the text). The caption is
// the first header row, so it never parts from its table; the header rows
// repeat on every page the table runs onto.
QString tableHtml(const QString& id, const QString& caption);

}  // namespace theory

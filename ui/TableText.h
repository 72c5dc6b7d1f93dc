// The text a table puts on the clipboard, so a student can paste results.
#pragma once

#include <QString>

class QTableWidget;

namespace ui {

// The selected cells as tab-separated lines over the block the selection
// spans; a cell of the block that is not selected stays empty. With
// withHeaders the column headers of the block come first.
QString selectedBlockText(const QTableWidget& table, bool withHeaders);

}  // namespace ui

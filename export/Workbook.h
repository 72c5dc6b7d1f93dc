// Writes the played sheet as an .xlsx workbook.
#pragma once

#include "SheetModel.h"
#include "study/Study.h"

#include <ctime>
#include <string>

namespace exportx {

// A workbook that could not be written; what() names the file.
class WorkbookError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// The number format that shows a value cell as its text: "0.000" for three
// decimals, "0" for none, "0.00E+00" in scientific form.
std::string numberFormat(const Number& n);

// Writes `sheet` as the only sheet of a new workbook at `path` (UTF-8),
// replacing any file there only once the whole workbook is written (a
// failure leaves the old file as it was): texts as texts, numbers as numbers with their
// number format, and bold, font size, font colour, fill colour and horizontal
// alignment as the sheet holds them, on the sheet "Результаты" laid out as
// sheetLayout() says. Throws WorkbookError.
void writeSheet(const SheetModel& sheet, const std::string& path);
// The same with the workbook's creation date fixed at `created`, so that one
// sheet always gives the same bytes.
void writeSheet(const SheetModel& sheet, const std::string& path, std::time_t created);

// The whole export into a file: the operations of one export of `result`
// played on a sheet and written to `path`. Throws WorkbookError (and
// std::invalid_argument for an nvar outside 1..25).
void writeWorkbook(const std::string& path, const study::StudyResult& result, int nvar,
                   int argumentKind, int schemeKind);

}  // namespace exportx

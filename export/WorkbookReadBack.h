// Reading a finished workbook back before it replaces anything: the writer
// of the archive can report success over scratch files that were cut short
// (a full disk under them), so only the archive itself says whether it is
// whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exportx {

// Whether `xml` is one well-formed element after an optional prolog: tags
// nested and closed, attributes quoted, no text cut off. Entities and names
// are not checked beyond that; enough to see a part that stops early.
bool wellFormedXml(std::string_view xml);

// The cells (<c> elements) of a sheet part.
int sheetCells(std::string_view sheetXml);

// Nothing when the archive at `path` opens, every entry reads to its end
// with its size and checksum, every XML part is well formed and the first
// sheet holds `cells` cells; otherwise the reason, in Russian.
std::optional<std::string> workbookFault(const std::string& path, int cells);

}  // namespace exportx

/*
 * Lays out UTF-8 text for the console: printAligned measures cells with displayWidth and pads them
 * itself, since printf field widths count bytes.
 */
#include "Output.h"

#include <algorithm>
#include <cstdio>

namespace cli {

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::size_t displayWidth(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so "КПДt", seven bytes long,
    // counts as 4.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void printAligned(const std::vector<std::vector<std::string>>& rows, FirstColumn first) {
    if (rows.empty()) return;
    // The first row fixes the number of columns: a later row may be shorter but not longer.
    std::vector<std::size_t> width(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], displayWidth(row[c]));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(width[c] - displayWidth(row[c]), ' ');
            if (c > 0) line += "  ";
            if (c == 0 && first == FirstColumn::Names)
                line += row[c] + (c + 1 < row.size() ? pad : "");
            else
                line += pad + row[c];
        }
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace cli

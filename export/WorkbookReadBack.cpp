/*
 * Judges a finished archive by reading all of it back. workbookFault walks the entries in archive
 * order: readEntry unpacks each one in full, XmlScanner checks those named .xml or .rels, and
 * sheetCells counts the cells of the first sheet. The first mismatch ends the walk with the same
 * message whatever its cause; the three required parts are checked for once the walk is over.
 */
#include "WorkbookReadBack.h"

#include <unzip.h>

#include <memory>
#include <vector>

namespace exportx {

namespace {

const char* const kCutShort = "книга записана не полностью";

bool nameChar(char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>' && c != '/' && c != '=' &&
           c != '<' && c != '"' && c != '\'' && c != '\0';
}

// Good for one scan: i_ only moves forward. open_ holds views into the scanned text, not copies,
// so that text must outlive the scanner.
class XmlScanner {
public:
    explicit XmlScanner(std::string_view xml) : s_(xml) {}

    bool wellFormed() {
        bool rootSeen = false;
        // skipText stops on a '<', so the branches only tell kinds of markup apart. Their order
        // matters: comments and CDATA sections also start with "<!" and would be taken for a
        // doctype if that test came first.
        while (skipText()) {
            if (starts("<?")) {
                if (!skipPast("?>")) return false;
            } else if (starts("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (starts("<![CDATA[")) {
                if (open_.empty() || !skipPast("]]>")) return false;
            } else if (starts("<!")) {
                if (rootSeen || !skipPast(">")) return false;  // a doctype before the root
            } else if (starts("</")) {
                if (!closeTag()) return false;
            } else {
                if (open_.empty() && rootSeen) return false;  // a second root
                if (!openTag()) return false;
                rootSeen = true;
            }
        }
        // skipText also returns false at stray text outside the root, leaving i_ short of the end;
        // the last test tells that from a real end.
        return rootSeen && open_.empty() && i_ >= s_.size();
    }

private:
    bool starts(std::string_view what) const { return s_.substr(i_, what.size()) == what; }
    bool skipPast(std::string_view end) {
        const auto at = s_.find(end, i_);
        if (at == std::string_view::npos) return false;
        i_ = at + end.size();
        return true;
    }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // Text between tags, up to the next tag: whether there is one. Outside
    // the root only blanks may stand; anything else stops the scan there.
    bool skipText() {
        while (i_ < s_.size() && s_[i_] != '<') {
            if (open_.empty() && !blank(s_[i_])) return false;
            ++i_;
        }
        return i_ < s_.size();
    }
    void skipBlanks() {
        while (i_ < s_.size() && blank(s_[i_])) ++i_;
    }
    std::string_view name() {
        const std::size_t from = i_;
        while (i_ < s_.size() && nameChar(s_[i_])) ++i_;
        return s_.substr(from, i_ - from);
    }
    bool openTag() {
        ++i_;  // '<'
        const std::string_view tag = name();
        if (tag.empty()) return false;
        for (;;) {
            skipBlanks();
            if (i_ >= s_.size()) return false;
            // A self-closing tag returns without being pushed, since no closing tag will come to
            // pop it.
            if (starts("/>")) {
                i_ += 2;
                return true;
            }
            if (s_[i_] == '>') {
                ++i_;
                open_.push_back(tag);
                return true;
            }
            if (name().empty()) return false;
            skipBlanks();
            if (i_ >= s_.size() || s_[i_] != '=') return false;
            ++i_;
            skipBlanks();
            if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return false;
            // The value runs to the next quote of the kind that opened it, so a '>' or the other
            // quote inside does not end the tag.
            const auto end = s_.find(s_[i_], i_ + 1);
            if (end == std::string_view::npos) return false;
            i_ = end + 1;
        }
    }
    bool closeTag() {
        i_ += 2;
        const std::string_view tag = name();
        skipBlanks();
        // Comparing with the innermost open tag enforces nesting: with b opened inside a, closing
        // a first fails.
        if (i_ >= s_.size() || s_[i_] != '>' || open_.empty() || open_.back() != tag) return false;
        ++i_;
        open_.pop_back();
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::vector<std::string_view> open_;
};

struct UnzipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The current entry's bytes, or nothing when it does not read to its end
// with its recorded size and checksum.
std::optional<std::string> readEntry(unzFile zip, unsigned long long size) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, std::size_t(n));
    // The checksum is judged when the entry is closed, after its last byte.
    const int closed = unzCloseCurrentFile(zip);
    // The size is compared as well because minizip checks the checksum on closing only if every
    // byte was read; an entry that stops early could otherwise close without error.
    if (n < 0 || closed != UNZ_OK || bytes.size() != size) return std::nullopt;
    return bytes;
}

}  // namespace

bool wellFormedXml(std::string_view xml) { return XmlScanner(xml).wellFormed(); }

int sheetCells(std::string_view sheetXml) {
    int cells = 0;
    for (std::size_t at = sheetXml.find("<c"); at != std::string_view::npos; at = sheetXml.find("<c", at + 2)) {
        // The next character tells cells from longer names: "<cols" has an 'o' there and is not
        // counted, nor is a "<c" that ends the text.
        const char next = at + 2 < sheetXml.size() ? sheetXml[at + 2] : '\0';
        if (next == ' ' || next == '>' || next == '/') ++cells;
    }
    return cells;
}

std::optional<std::string> workbookFault(const std::string& path, int cells) {
    // The archive is closed on every return below; a null handle never reaches the closer.
    const std::unique_ptr<void, UnzipCloser> zip(unzOpen64(path.c_str()));
    if (!zip) return std::string(kCutShort);
    bool sawWorkbook = false, sawSheet = false, sawTypes = false;
    for (int at = unzGoToFirstFile(zip.get()); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(zip.get())) {
        // Only the end-of-list code finishes the walk normally, so a failed step to the next entry
        // is not mistaken for the end.
        if (at != UNZ_OK) return std::string(kCutShort);
        unz_file_info64 info{};
        char name[512];
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::string(kCutShort);
        const std::optional<std::string> bytes = readEntry(zip.get(), info.uncompressed_size);
        if (!bytes) return std::string(kCutShort);
        const std::string_view entry(name);
        if ((endsWith(entry, ".xml") || endsWith(entry, ".rels")) && !wellFormedXml(*bytes))
            return std::string(kCutShort);
        sawTypes = sawTypes || entry == "[Content_Types].xml";
        sawWorkbook = sawWorkbook || entry == "xl/workbook.xml";
        if (entry == "xl/worksheets/sheet1.xml") {
            sawSheet = true;
            // A sheet can be well formed and still lack cells, which only the count shows.
            if (sheetCells(*bytes) != cells) return std::string(kCutShort);
        }
    }
    // Every listed entry may be intact while a required part is absent from the list.
    if (!sawTypes || !sawWorkbook || !sawSheet) return std::string(kCutShort);
    return std::nullopt;
}

}  // namespace exportx

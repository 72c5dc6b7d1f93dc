#include "Workbook.h"

#include "SafeFile.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <variant>

#include <locale.h>

namespace exportx {

namespace {

// Colour numbers are red + 256·green + 65536·blue; the workbook wants 0xRRGGBB.
lxw_color_t toRgb(long colour) {
    const auto c = static_cast<unsigned long>(colour) & 0xFFFFFFul;
    const unsigned long red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    return static_cast<lxw_color_t>((red << 16) | (green << 8) | blue);
}

// The spreadsheet's alignment codes: the short ones and their named twins.
std::optional<uint8_t> toAlignment(int code) {
    switch (code) {
    case 1: return std::nullopt;  // general
    case 2: case -4131: return LXW_ALIGN_LEFT;
    case 3: case -4108: return LXW_ALIGN_CENTER;
    case 4: case -4152: return LXW_ALIGN_RIGHT;
    case 5: return LXW_ALIGN_FILL;
    case 6: case -4130: return LXW_ALIGN_JUSTIFY;
    case 7: return LXW_ALIGN_CENTER_ACROSS;
    default: throw std::invalid_argument("horizontal alignment " + std::to_string(code));
    }
}

// The library prints numbers and column widths with the C library, whose
// decimal separator follows the process's LC_NUMERIC; the file format wants
// a full stop. This thread writes under the C locale while the guard lives.
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread() : c_(::newlocale(LC_ALL_MASK, "C", nullptr)) {
        if (c_ != nullptr) old_ = ::uselocale(c_);
    }
    ~CNumbersOnThisThread() {
        if (c_ == nullptr) return;
        ::uselocale(old_);
        ::freelocale(c_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

private:
    locale_t c_;
    locale_t old_ = nullptr;
};

struct WorkbookCloser {
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

class Writer {
public:
    explicit Writer(const std::string& path, std::time_t created = 0) : path_(path), created_(created) {}

    void write(const SheetModel& sheet) {
        // Everything that can be refused is checked before the file is touched.
        try {
            for (const auto& [ref, c] : sheet.cells())
                if (c.format.horizontalAlignment) toAlignment(*c.format.horizontalAlignment);
        } catch (const std::invalid_argument& e) {
            fail(std::string("unsupported ") + e.what());
        }

        // The library opens a path of its own; it gets the new file of the
        // one safe way to write, which is renamed over the target only when
        // the whole workbook is on the disk.
        std::optional<SafeFile> file;
        try {
            file.emplace(path_);
        } catch (const FileWriteError& e) {
            throw WorkbookError(e.what());
        }
        const CNumbersOnThisThread cNumbers;
        lxw_workbook_options options{};
        std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(file->newPath().c_str(), &options));
        if (!wb) fail("the workbook could not be created");
        lxw_doc_properties properties{};
        properties.created = created_;  // 0: the time of writing
        if (created_ != 0 && workbook_set_properties(wb.get(), &properties) != LXW_NO_ERROR)
            fail("the workbook's date could not be set");
        lxw_worksheet* ws = workbook_add_worksheet(wb.get(), nullptr);
        if (!ws) fail("the sheet could not be added");

        for (const auto& [ref, c] : sheet.cells()) {
            const lxw_row_t row = static_cast<lxw_row_t>(ref.row - 1);
            const lxw_col_t col = static_cast<lxw_col_t>(ref.column - 1);
            const Number* number = std::get_if<Number>(&c.value);
            lxw_format* fmt = format(wb.get(), c.format, number ? numberFormat(*number) : std::string());
            lxw_error err = LXW_NO_ERROR;
            if (const auto* text = std::get_if<std::string>(&c.value)) {
                // An empty text leaves the cell empty, as in the spreadsheet.
                err = text->empty() ? worksheet_write_blank(ws, row, col, fmt)
                                    : worksheet_write_string(ws, row, col, text->c_str(), fmt);
            } else if (number) {
                err = worksheet_write_number(ws, row, col, number->value, fmt);
            } else {
                err = worksheet_write_blank(ws, row, col, fmt);  // no-op without a format
            }
            if (err != LXW_NO_ERROR) fail(lxw_strerror(err));
        }

        errno = 0;
        const lxw_error err = workbook_close(wb.release());  // frees it in any case
        if (err != LXW_NO_ERROR) fail(errno != 0 ? writeFailureReason(errno) : lxw_strerror(err));
        try {
            file->commit();
        } catch (const FileWriteError& e) {
            throw WorkbookError(e.what());
        }
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw WorkbookError(writeFailureMessage(path_, why));
    }

    lxw_format* format(lxw_workbook* wb, const CellFormat& f, const std::string& numFormat) {
        if (f == CellFormat{} && numFormat.empty()) return nullptr;
        const auto key = std::make_tuple(f, numFormat);
        if (const auto it = formats_.find(key); it != formats_.end()) return it->second;
        lxw_format* fmt = workbook_add_format(wb);
        if (!fmt) fail("a cell format could not be added");
        if (f.bold) format_set_bold(fmt);
        if (f.fontSize) format_set_font_size(fmt, *f.fontSize);
        if (f.fontColor) format_set_font_color(fmt, toRgb(*f.fontColor));
        if (f.fillColor) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, toRgb(*f.fillColor));
        }
        if (f.horizontalAlignment)
            if (const auto a = toAlignment(*f.horizontalAlignment)) format_set_align(fmt, *a);
        if (!numFormat.empty()) format_set_num_format(fmt, numFormat.c_str());
        formats_.emplace(key, fmt);
        return fmt;
    }

    std::string path_;
    std::time_t created_ = 0;
    std::map<std::tuple<CellFormat, std::string>, lxw_format*> formats_;
};

}  // namespace

std::string numberFormat(const Number& n) {
    std::string f = "0";
    if (n.decimals > 0) f += "." + std::string(static_cast<std::size_t>(n.decimals), '0');
    if (n.scientific) f += "E+00";
    return f;
}

void writeSheet(const SheetModel& sheet, const std::string& path) { Writer(path).write(sheet); }

void writeSheet(const SheetModel& sheet, const std::string& path, std::time_t created) {
    Writer(path, created).write(sheet);
}

void writeWorkbook(const std::string& path, const study::StudyResult& result, int nvar,
                   int argumentKind, int schemeKind) {
    SheetModel sheet;
    sheet.play(exportOperations(result, nvar, argumentKind, schemeKind));
    writeSheet(sheet, path);
}

}  // namespace exportx

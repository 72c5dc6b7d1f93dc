#include "Workbook.h"

#include "SafeFile.h"
#include "SheetLayout.h"
#include "WorkbookReadBack.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <variant>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

// The library makes each of its scratch files through this one function of
// its own, and calls it through the dynamic linker, so the program's
// definition takes the place of the library's: a scratch file is an unnamed
// file of the folder it is given, and a writer killed while it packs the
// workbook leaves nothing behind. Where the file system cannot make unnamed
// files, a draft of our naming is made and unnamed at once (one a killed
// writer left goes with the next write there).
extern "C" __attribute__((visibility("default"))) FILE* lxw_tmpfile(char* tmpdir) {
    const char* folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string pattern = exportx::draftPath(folder) + "XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(pattern.c_str());
    }
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "w+b");
    if (file == nullptr) ::close(fd);
    return file;
}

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

// The library prints a number with 16 significant digits, and the largest
// doubles round up past the largest number a reader can hold (it takes
// them for an infinity): those are written as the largest that 16 digits
// give, which the cell's format shows as the same text.
double printable(double value) {
    constexpr double kLargest = 1.797693134862315e308;
    return value > kLargest ? kLargest : value < -kLargest ? -kLargest : value;
}

// The library tells its own troubles on standard error, in English, beside
// the error it returns; the user gets our one line instead. Standard error
// goes nowhere while the guard lives.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            std::fflush(stderr);
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// The reason for a refusal of the library: the system's, when it left one.
std::string libraryFailureReason(lxw_error err, int systemError) {
    if (systemError != 0) return writeFailureReason(systemError);
    switch (err) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return writeFailureReason(ENOMEM);
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE: return writeFailureReason(EACCES);
    default: return "книга записана не полностью";
    }
}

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
        const QuietStandardError quiet;
        // The scratch files lie beside the new file, unnamed (lxw_tmpfile
        // above), so a full disk under them is the target's own failure.
        std::string scratch = file->folder();
        lxw_workbook_options options{};
        options.tmpdir = scratch.data();
        std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(file->newPath().c_str(), &options));
        if (!wb) fail(libraryFailureReason(LXW_ERROR_MEMORY_MALLOC_FAILED, 0));
        lxw_doc_properties properties{};
        properties.created = created_;  // 0: the time of writing
        if (created_ != 0) {
            const lxw_error set = workbook_set_properties(wb.get(), &properties);
            if (set != LXW_NO_ERROR) fail(libraryFailureReason(set, 0));
        }
        const SheetLayout layout = sheetLayout(sheet);
        lxw_worksheet* ws = workbook_add_worksheet(wb.get(), layout.name.c_str());
        if (!ws) fail(libraryFailureReason(LXW_ERROR_MEMORY_MALLOC_FAILED, 0));
        lay(ws, layout);

        int cells = 0;  // as the sheet part will hold them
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
                err = worksheet_write_number(ws, row, col, printable(number->value), fmt);
            } else {
                err = worksheet_write_blank(ws, row, col, fmt);  // no-op without a format
            }
            if (err != LXW_NO_ERROR) fail(libraryFailureReason(err, 0));
            // A blank without a format makes no cell.
            const auto* text = std::get_if<std::string>(&c.value);
            const bool blank = !number && (!text || text->empty());
            if (!blank || fmt != nullptr) ++cells;
        }

        errno = 0;
        const lxw_error err = workbook_close(wb.release());  // frees it in any case
        if (err != LXW_NO_ERROR) fail(libraryFailureReason(err, errno));
        // The library's success is not the workbook's: read it back whole.
        if (const auto fault = workbookFault(file->newPath(), cells)) fail(*fault);
        try {
            file->commit();
        } catch (const FileWriteError& e) {
            throw WorkbookError(e.what());
        }
    }

private:
    // Widths, the header row kept in view and printed on every page, and a
    // landscape page as wide as the table.
    void lay(lxw_worksheet* ws, const SheetLayout& layout) const {
        for (const auto& [column, width] : layout.columnWidths) {
            const auto c = static_cast<lxw_col_t>(column - 1);
            if (worksheet_set_column(ws, c, c, width, nullptr) != LXW_NO_ERROR) fail("a column width was refused");
        }
        if (layout.headerRow > 0) {
            const auto header = static_cast<lxw_row_t>(layout.headerRow - 1);
            worksheet_freeze_panes(ws, header + 1, 0);
            if (worksheet_repeat_rows(ws, header, header) != LXW_NO_ERROR) fail("the print titles were refused");
        }
        if (layout.landscape) worksheet_set_landscape(ws);
        worksheet_fit_to_pages(ws, static_cast<uint16_t>(layout.pagesWide), 0);
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw WorkbookError(writeFailureMessage(path_, why));
    }

    lxw_format* format(lxw_workbook* wb, const CellFormat& f, const std::string& numFormat) {
        if (f == CellFormat{} && numFormat.empty()) return nullptr;
        const auto key = std::make_tuple(f, numFormat);
        if (const auto it = formats_.find(key); it != formats_.end()) return it->second;
        lxw_format* fmt = workbook_add_format(wb);
        if (!fmt) fail(libraryFailureReason(LXW_ERROR_MEMORY_MALLOC_FAILED, 0));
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

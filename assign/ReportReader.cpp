/*
 * Turns a PDF into text lines and an optional copy of the inputs. Pages are split in order, then
 * the attachments are searched by name. A file that cannot be loaded or stays locked throws; a
 * missing attachment leaves inputs unset.
 */
#include "ReportReader.h"

#include "base/Failure.h"
#include "study/Assignment.h"

#include <poppler-document.h>
#include <poppler-embedded-file.h>
#include <poppler-page.h>

#include <memory>

namespace assign {

namespace {

std::string utf8(const poppler::ustring& s) {
    const poppler::byte_array bytes = s.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

ReportText readReport(const std::string& path) {
    // The library tells its troubles on stderr; the check tells its own.
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    const std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    if (!doc || doc->is_locked())
        throw terba::Failure("файл \"" + path + "\" не читается как документ PDF");
    ReportText text;
    for (int i = 0; i < doc->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(doc->create_page(i));
        if (!page) continue;
        // As printed: the cells of a table row stay on one line.
        const std::string all = utf8(page->text(poppler::rectf(), poppler::page::physical_layout));
        std::size_t pos = 0;
        // The bound is inclusive, so a page's text "a\n" gives "a" and then an empty line, and a
        // page without text gives one empty line.
        while (pos <= all.size()) {
            std::size_t end = all.find_first_of("\n\f", pos);
            if (end == std::string::npos) end = all.size();
            text.lines.push_back(all.substr(pos, end - pos));
            pos = end + 1;
        }
    }
    // The document owns these pointers, so they are not freed here. Of several attachments with
    // this name, the last valid one is kept.
    if (doc->has_embedded_files())
        for (poppler::embedded_file* f : doc->embedded_files())
            if (f && f->is_valid() && f->name() == study::kReportInputsFile) {
                const poppler::byte_array data = f->data();
                text.inputs = std::string(data.begin(), data.end());
            }
    return text;
}

}  // namespace assign

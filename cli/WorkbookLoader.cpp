/*
 * Finds the workbook module from the program's own location, loads it and calls it through a plain
 * function pointer. writeWorkbook turns the outcome it returns back into exceptions for the
 * caller.
 */
#include "WorkbookLoader.h"

#include "WorkbookModule.h"

#include "base/Failure.h"

#include <climits>
#include <stdexcept>

#include <dlfcn.h>
#include <unistd.h>

namespace cli {

namespace {

// The folder above the one terba-cli lies in, wherever it was called from.
std::string prefix() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and cuts a long path silently, so a full buffer counts as a
    // failure.
    if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer))
        throw terba::Failure("не удалось найти модуль записи книги Excel: "
                             "неизвестна папка программы");
    std::string self(buffer, static_cast<std::size_t>(n));
    // Drops the file name, then its folder: /usr/bin/terba-cli becomes /usr/bin, then /usr, and
    // the result is /usr/.
    for (int up = 0; up < 2; ++up) {
        const std::size_t slash = self.rfind('/');
        self.erase(slash == std::string::npos ? 0 : slash);
    }
    return self + '/';
}

// Loaded once and kept for the life of the process.
workbook_module::Entry moduleEntry() {
    // If the lambda throws, the static stays unset and the next call tries again.
    static const workbook_module::Entry entry = [] {
        // Below the folder that holds terba-cli's folder: the prefix when
        // installed (bin/terba-cli), the build tree when built (cli/terba-cli).
        const std::string path = prefix() + TERBA_XLSX_MODULE;
        if (::access(path.c_str(), F_OK) != 0)
            throw terba::Failure("не найден модуль записи книги Excel " + path);
        // RTLD_NOW makes an unresolved function fail here and not during an export. The handle is
        // not closed, since entry points into the module.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            throw terba::Failure("не удалось загрузить модуль записи книги Excel: " +
                                 std::string(::dlerror()));
        void* symbol = ::dlsym(handle, workbook_module::kEntryName);
        if (symbol == nullptr)
            throw terba::Failure("модуль записи книги Excel " + path + " не подходит: " +
                                 std::string(::dlerror()));
        return reinterpret_cast<workbook_module::Entry>(symbol);
    }();
    return entry;
}

}  // namespace

void writeWorkbook(const std::string& path, const study::StudyResult& result, int nvar,
                   int argumentKind, int schemeKind) {
    std::string message;
    // Copies the text at once, because the module may pass the what() of an exception that is gone
    // after its handler.
    const auto tell = [](void* context, const char* text) {
        *static_cast<std::string*>(context) = text;
    };
    switch (moduleEntry()(sizeof result, path.c_str(), &result, nvar, argumentKind, schemeKind,
                          tell, &message)) {
    case workbook_module::kWritten: return;
    case workbook_module::kFailed: throw terba::Failure(message);
    default: throw std::runtime_error(message);
    }
}

}  // namespace cli

// The entry of the workbook module: the writer of export/ behind a plain
// function that keeps every exception on this side.
#include "WorkbookModule.h"

#include "export/Workbook.h"

#include <exception>
#include <string>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int terba_xlsx_write_workbook(
    std::size_t resultSize, const char* path, const study::StudyResult* result, int nvar,
    int argumentKind, int schemeKind, void (*tell)(void*, const char*), void* context) {
    using namespace cli::workbook_module;
    if (resultSize != sizeof(study::StudyResult)) {
        tell(context, "the workbook module was built for another layout of the study's results");
        return kFault;
    }
    try {
        exportx::writeWorkbook(path, *result, nvar, argumentKind, schemeKind);
        return kWritten;
    } catch (const terba::Failure& e) {
        tell(context, e.what());
        return kFailed;
    } catch (const std::exception& e) {
        tell(context, e.what());  // the caller tells it as a fault
        return kFault;
    } catch (...) {
        tell(context, "an unknown exception in the workbook module");
        return kFault;
    }
}

// The signature above is the one the loader expects.
static_assert(std::is_same_v<decltype(&terba_xlsx_write_workbook), cli::workbook_module::Entry>);

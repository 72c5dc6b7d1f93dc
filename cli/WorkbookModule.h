// What terba-cli and its workbook module agree on. The workbook is written by
// a module of its own (terba-xlsx.so, with the spreadsheet library and what
// that library needs) that terba-cli loads only when a study is to be
// exported, so that every other call starts without loading them.
#pragma once

#include "study/Study.h"

#include <cstddef>

namespace cli::workbook_module {

// The one symbol the module exports.
inline constexpr const char* kEntryName = "terba_xlsx_write_workbook";

enum Outcome : int {
    kWritten = 0,
    kFailed = 1,  // a failure meant for the user (a terba::Failure): its message was told
    kFault = 2,   // a fault of the program (or a module of another build): told as well
};

// Writes the workbook of one export of `result`, as exportx::writeWorkbook
// does. Nothing is thrown across the module's edge: a message goes to
// tell(context, message) and the outcome says what it was. `resultSize` is
// the caller's sizeof(study::StudyResult); a module built with another
// layout refuses to read it.
using Entry = int (*)(std::size_t resultSize, const char* path, const study::StudyResult* result,
                      int nvar, int argumentKind, int schemeKind,
                      void (*tell)(void* context, const char* message), void* context);

}  // namespace cli::workbook_module

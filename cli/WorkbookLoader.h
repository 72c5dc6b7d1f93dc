// The workbook of a study, written by the workbook module that is loaded
// here on the first call.
#pragma once

#include "study/Study.h"

#include <string>

namespace cli {

// What exportx::writeWorkbook does, through the module below terba-cli's
// prefix.
// Throws a terba::Failure for a workbook not written and for a module that
// cannot be loaded, std::runtime_error for a fault of the program.
void writeWorkbook(const std::string& path, const study::StudyResult& result, int nvar,
                   int argumentKind, int schemeKind);

}  // namespace cli

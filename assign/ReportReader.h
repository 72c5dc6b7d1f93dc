// A handed-in report as the check reads it: the lines of its printed text,
// page by page in reading order, and the copy of its inputs it carries.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assign {

struct ReportText {
    std::vector<std::string> lines;      // UTF-8, every page in turn
    std::optional<std::string> inputs;   // the attachment study::kReportInputsFile
};

// Throws terba::Failure for a file that is no readable PDF document.
ReportText readReport(const std::string& path);

}  // namespace assign

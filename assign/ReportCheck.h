// The check of one handed-in report: its code found in the printed text, its
// inputs held to the assignment's, its results table's numbers held to the
// study of the code computed again. Nothing the report claims is taken for
// a result: the numbers are recomputed from the code alone.
#pragma once

#include "ReportReader.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assign {

struct CheckOutcome {
    std::string student;  // as printed on the title page
    std::string code;     // as found; empty when none was
    bool inputsRight = false;
    bool numbersRight = false;
    std::vector<std::string> differences;  // what differs, one statement each
    bool passed() const { return inputsRight && numbersRight && differences.empty(); }
};

// `key`: the codes of a group by student (make's assignments.json); with
// it, a code must be the one made for the student the report names.
CheckOutcome checkReport(const ReportText& report,
                         const std::optional<std::map<std::string, std::string>>& key);

}  // namespace assign
